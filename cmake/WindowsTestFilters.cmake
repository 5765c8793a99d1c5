# Test cases the Windows run lists as disabled (label linux_only), per test program, as
# GoogleTest patterns. Each needs a peer or a tool that only the Linux machine has; the Linux
# suite runs all of them.
# pushcam_add_test reads pushcam_windows_excluded_<program>.

# A POSIX shell (std::system with sh syntax) and Linux programs: ffmpeg, curl, pyftpdlib, mkfifo,
# xwininfo.
set(pushcam_windows_excluded_live_view_tests "*RealPeer*" "LiveViewProgram.*")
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
