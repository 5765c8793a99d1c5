# Test cases the Windows run treats apart, per test program, as GoogleTest patterns; pushcam_add_test
# reads both lists.
# pushcam_windows_excluded_<program>: listed as disabled (label linux_only), since each needs a peer
# or a tool that only the Linux machine has; the Linux suite runs all of them.
# pushcam_windows_serial_<program>: run alone, since they time a peer's silence, and Wine's one
# server process, busy with the rest of the suite, can hold an in-process peer back for longer.

# Programs only the Linux machine has: ffmpeg and ffprobe, curl, pyftpdlib, mkfifo, mount, Xvfb
# with xwininfo, and POSIX permission bits.
set(pushcam_windows_excluded_live_view_tests "*RealPeer*"
  # ffprobe reads the recordings.
  "LiveViewProgram.ARecordingPlaysTheFramesTheReportCounted" "LiveViewProgram.RecordingOfAKilledRunPlaysItsWholeFrames"
  # A tmpfs mounted as the full device; the expected texts hold POSIX paths.
  "LiveViewProgram/RecordRun.*")
set(pushcam_windows_serial_live_view_tests "*ChannelSilence*")
set(pushcam_windows_excluded_client_tests "ChunkedRealPeer.*")
set(pushcam_windows_excluded_loader_tests
  "RealServerTest.*"  # pyftpdlib
  "KilnFtpWindowTest.*"  # Xvfb and xwininfo read the window's caption
  "DownloadFailureTest.EntryNamingAFileThatCannotBeOpenedLogsTheError"  # mkfifo
  # POSIX permission bits: on Windows the profile folder's access list keeps the file the user's.
  "SettingsTest.MissingFileIsCreatedWithTheDefaultsForTheOwnerOnly")
set(pushcam_windows_excluded_unitsim_tests "*UnitsimExternalClients*" "*UnitsimFfmpegPicture*"  # curl, ffmpeg
  "*UnitsimFfmpegStream*")
set(pushcam_windows_excluded_viewer_program_tests
  # Xvfb, openbox and xdotool drive a real X window.
  "ViewerWindow.*" "ViewerWindow/*" "ViewerStateWindow.*"
  # The Windows build has a window station under Wine: without --seconds a run lasts until its
  # window is closed, as a user's would.
  "ViewerProgram.AShortOffscreenDemoRunWritesOnlyWhatWasAsked")
# A core image of the Linux viewer process (gdb's gcore).
set(pushcam_windows_excluded_secret_memory_tests "*")
