# Test cases the Windows run treats apart, per test program, as GoogleTest patterns; pushcam_add_test
# reads both lists.
# pushcam_windows_excluded_<program>: listed as disabled (label linux_only), since each needs a peer
# or a tool that only the Linux machine has; the Linux suite runs all of them.
# pushcam_windows_serial_<program>: run alone, since they time a peer's silence, and Wine's one
# server process, busy with the rest of the suite, can hold an in-process peer back for longer.

# A POSIX shell (std::system with sh syntax) and Linux programs: ffmpeg, curl, pyftpdlib, mkfifo,
# xwininfo.
set(pushcam_windows_excluded_live_view_tests "*RealPeer*" "LiveViewProgram.*" "LiveViewProgram/*")
set(pushcam_windows_serial_live_view_tests "*ChannelSilence*")
set(pushcam_windows_excluded_client_tests "ChunkedRealPeer.*")
set(pushcam_windows_excluded_pushcam_view_host_tests "PushcamViewPage.*" "PushcamViewScript.*")
set(pushcam_windows_excluded_loader_tests "RealServerTest.*" "KilnFtpProgramTest.*" "KilnFtpWindowTest.*"
  "DownloadFailureTest.EntryNamingAFileThatCannotBeOpenedLogsTheError"
  # POSIX permission bits: on Windows the profile folder's access list keeps the file the user's.
  "SettingsTest.MissingFileIsCreatedWithTheDefaultsForTheOwnerOnly")
set(pushcam_windows_excluded_unitsim_tests "*UnitsimExternalClients*" "*UnitsimFfmpegPicture*"
  "*UnitsimFfmpegStream*")
# The viewer program driven as a Linux user would: a POSIX shell, signals, xdotool.
set(pushcam_windows_excluded_viewer_program_tests "*")
