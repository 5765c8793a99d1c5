; The Pushcam setup program: Pushcam.ocx, pushcam-view.exe, kiln_ftp.exe and README.txt into a
; folder the user may choose, the control registered by its own DllRegisterServer, Start menu
; entries for the programs, and an uninstaller that undoes all of it. /S installs silently,
; /D=FOLDER (last, unquoted) chooses the folder; the uninstaller takes /S too.
; makensis gets VERSION (the project's, X.Y.Z), FILES (the folder of the files to install),
; ICON and OUTFILE.
Unicode true
SetCompressor /SOLID lzma
RequestExecutionLevel admin
!include "MUI2.nsh"

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Pushcam"
!define MENU_FOLDER "$SMPROGRAMS\Pushcam"

Name "Pushcam ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES\Pushcam"
; An installation made before is updated where it is.
InstallDirRegKey HKLM "${UNINSTALL_KEY}" "InstallLocation"

VIProductVersion "${VERSION}.0"
VIFileVersion "${VERSION}.0"
VIAddVersionKey "ProductName" "Pushcam"
VIAddVersionKey "ProductVersion" "${VERSION}"
VIAddVersionKey "FileVersion" "${VERSION}"
VIAddVersionKey "FileDescription" "Pushcam ${VERSION} setup"
VIAddVersionKey "LegalCopyright" "The Pushcam developers"

!define MUI_ICON "${ICON}"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "English"

; The files and Start menu entries the setup program makes, removed by the uninstaller and by a
; setup that fails half-way.
!macro RemoveInstalledFiles
  Delete "$INSTDIR\Pushcam.ocx"
  Delete "$INSTDIR\pushcam-view.exe"
  Delete "$INSTDIR\kiln_ftp.exe"
  Delete "$INSTDIR\README.txt"
  Delete "$INSTDIR\uninstall.exe"
  ; Only when empty: files the user keeps there (a unit list, say) stay.
  RMDir "$INSTDIR"
  Delete "${MENU_FOLDER}\Pushcam Viewer.lnk"
  Delete "${MENU_FOLDER}\Pushcam Viewer Demo.lnk"
  Delete "${MENU_FOLDER}\Kiln FTP Download.lnk"
  RMDir "${MENU_FOLDER}"
!macroend

; Says why and ends the setup program with exit code 2, in silent runs too.
!macro Fail WHY
  MessageBox MB_ICONSTOP "${WHY}" /SD IDOK
  Abort "${WHY}"
!macroend

Section "Pushcam"
  SetShellVarContext all
  ClearErrors
  SetOutPath "$INSTDIR"
  File "${FILES}/Pushcam.ocx"
  File "${FILES}/pushcam-view.exe"
  File "${FILES}/kiln_ftp.exe"
  File "${FILES}/README.txt"
  IfErrors 0 copied
    !insertmacro RemoveInstalledFiles
    !insertmacro Fail "The files could not be written into $INSTDIR."
  copied:
  RegDLL "$INSTDIR\Pushcam.ocx"
  IfErrors 0 registered
    !insertmacro RemoveInstalledFiles
    !insertmacro Fail "Pushcam.ocx could not be registered."
  registered:
  WriteUninstaller "$INSTDIR\uninstall.exe"

  CreateDirectory "${MENU_FOLDER}"
  CreateShortCut "${MENU_FOLDER}\Pushcam Viewer.lnk" "$INSTDIR\pushcam-view.exe"
  CreateShortCut "${MENU_FOLDER}\Pushcam Viewer Demo.lnk" "$INSTDIR\pushcam-view.exe" "--demo --quad"
  CreateShortCut "${MENU_FOLDER}\Kiln FTP Download.lnk" "$INSTDIR\kiln_ftp.exe"

  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "Pushcam"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "The Pushcam developers"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\pushcam-view.exe"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

Section "Uninstall"
  SetShellVarContext all
  ; The module removes its class and ProgID keys; the type library stays registered, as its
  ; unregistration leaves it.
  UnRegDLL "$INSTDIR\Pushcam.ocx"
  !insertmacro RemoveInstalledFiles
  DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd
