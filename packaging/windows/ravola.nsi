; The 64-bit installer of Ravola for Windows, made with NSIS 3 (makensis) by
; packaging/windows/make-distribution.sh, which defines:
;   VERSION  the version (x.y.z)
;   FILES    the folder of the files to install (ravola.exe,
;            ravola-render.exe, the pictures, the starting ravola.ini)
;   ICON     the programs' icon (.ico)
;   FILELIST the list of those files (RAVOLA_FILES, see below)
;   OUTFILE  the installer to write
;
; It installs into Program Files (the 64-bit one) with the marker file
; `installed` beside ravola.exe, so the program keeps its settings in
; %APPDATA%\Ravola (and never writes into its installed folder); shortcuts
; in the Start menu, for every user, to the program and to its uninstaller;
; the installer's record of where and which version it installed (HKLM,
; 64-bit view, a key of our own); and the uninstaller, which removes what the
; installer put there and nothing of the user's: %APPDATA%\Ravola stays, and
; the end says so and where. While Ravola runs it removes nothing and asks
; for Ravola to be closed; it never ends as done while a file of ours stays
; (status 2 when it gives up). An install over an earlier one (found by its
; InstallLocation) replaces the program in its folder. `/S` installs or
; uninstalls silently (giving up at once where it would ask).
Unicode true
Target amd64-unicode
ManifestDPIAware true
RequestExecutionLevel admin
SetCompressor /SOLID lzma

!include "MUI2.nsh"

; The installer's own record (the tests read the key from here).
!define RAVOLA_KEY "Software\Ravola"
!define PUBLISHER "The Ravola developers"

Name "Ravola ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\Ravola"
InstallDirRegKey HKLM "${RAVOLA_KEY}" "InstallLocation"
BrandingText "Ravola ${VERSION}"

VIProductVersion "${VERSION}.0"
VIFileVersion "${VERSION}.0"
VIAddVersionKey /LANG=1038 "ProductName" "Ravola"
VIAddVersionKey /LANG=1038 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1038 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1038 "FileDescription" "A Ravola telepítője"
VIAddVersionKey /LANG=1038 "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=1038 "LegalCopyright" "${PUBLISHER}"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING
!define MUI_FINISHPAGE_RUN "$INSTDIR\ravola.exe"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "Hungarian"

; What the installer puts into the program's folder, and the uninstaller
; removes: FILELIST defines the macro RAVOLA_FILES ACTION, one
; `!insertmacro ${ACTION} "name"` for each file of FILES.
!include "${FILELIST}"
!macro RAVOLA_INSTALL NAME
    File "${FILES}\${NAME}"
!macroend
!macro RAVOLA_REMOVE NAME
    Delete "$INSTDIR\${NAME}"
!macroend

Section "Ravola"
    SetShellVarContext all
    SetRegView 64
    SetOutPath "$INSTDIR"
    !insertmacro RAVOLA_FILES RAVOLA_INSTALL
    ; The marker that makes ravola.exe keep its settings in %APPDATA%\Ravola.
    FileOpen $0 "$INSTDIR\installed" w
    FileWrite $0 "Ravola ${VERSION}: installed by its installer; the settings are in %APPDATA%\Ravola.$\r$\n"
    FileClose $0
    WriteUninstaller "$INSTDIR\uninstall.exe"

    CreateShortcut "$SMPROGRAMS\Ravola.lnk" "$INSTDIR\ravola.exe" "" "$INSTDIR\ravola.exe" 0 \
        SW_SHOWNORMAL "" "Csevegősorok színezése"
    CreateShortcut "$SMPROGRAMS\Ravola eltávolítása.lnk" "$INSTDIR\uninstall.exe" "" \
        "$INSTDIR\ravola.exe" 0 SW_SHOWNORMAL "" "A Ravola eltávolítása a gépről"

    WriteRegStr HKLM "${RAVOLA_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKLM "${RAVOLA_KEY}" "Version" "${VERSION}"
SectionEnd

; Whether a file of the program's folder is still there: its name is added
; to $R1, the list of what could not be removed.
!macro RAVOLA_LEFT NAME
    IfFileExists "$INSTDIR\${NAME}" 0 +2
        StrCpy $R1 "$R1$\r$\n    ${NAME}"
!macroend

Section "Uninstall"
    SetShellVarContext all
    SetRegView 64
    ; ravola.exe first and alone: while Ravola runs, Windows keeps its program
    ; file, and then nothing at all has been removed, so the installation
    ; stays whole until the user has closed Ravola and tries again.
  program:
    Delete "$INSTDIR\ravola.exe"
    IfFileExists "$INSTDIR\ravola.exe" 0 program_removed
        MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION \
            "A Ravola fut, ezért nem lehet eltávolítani.$\r$\n$\r$\nZárja be a Ravola \
            ablakát, és próbálja újra. Ha nem próbálja újra, az eltávolítás megszakad, és \
            semmi sem törlődik." /SD IDCANCEL IDRETRY program
        DetailPrint "Az eltávolítás megszakadt, mert a Ravola fut. Semmi sem törlődött."
        SetErrorLevel 2
        Abort "A Ravola fut: az eltávolítás megszakadt, semmi sem törlődött."
  program_removed:

    ; The rest; whatever stays is named, and the marker, the uninstaller, the
    ; shortcuts and the record stay too, so the uninstall can be run again.
  files:
    !insertmacro RAVOLA_FILES RAVOLA_REMOVE
    StrCpy $R1 ""
    !insertmacro RAVOLA_FILES RAVOLA_LEFT
    StrCmp $R1 "" files_removed
        MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION \
            "Ezeket a fájlokat nem sikerült eltávolítani ($INSTDIR):$R1$\r$\n$\r$\nZárja be \
            a programot, amely használja őket (például a ravola-render.exe-t), és próbálja \
            újra. Ha nem próbálja újra, az eltávolítás befejezetlen marad." \
            /SD IDCANCEL IDRETRY files
        DetailPrint "Az eltávolítás nem fejeződött be; ezek a fájlok maradtak ($INSTDIR):$R1"
        SetErrorLevel 2
        Abort "Az eltávolítás nem fejeződött be."
  files_removed:
    Delete "$INSTDIR\installed"
    Delete "$INSTDIR\uninstall.exe"
    ; Only when empty: whatever else lies there is not ours to remove.
    RMDir "$INSTDIR"
    Delete "$SMPROGRAMS\Ravola.lnk"
    Delete "$SMPROGRAMS\Ravola eltávolítása.lnk"
    DeleteRegKey HKLM "${RAVOLA_KEY}"

    ; The user's settings stay: said, with the folder of the user who
    ; uninstalls (every user has one of their own).
    SetShellVarContext current
    StrCpy $R2 "$APPDATA\Ravola"
    SetShellVarContext all
    IfFileExists "$R2\*.*" 0 no_settings
        DetailPrint "A beállítások megmaradtak: $R2"
        MessageBox MB_OK|MB_ICONINFORMATION \
            "A Ravola eltávolítása kész.$\r$\n$\r$\nA beállításai megmaradtak itt \
            (%APPDATA%\Ravola):$\r$\n    $R2$\r$\nHa már nem kellenek, ezt a mappát \
            törölheti." /SD IDOK
        Goto done
  no_settings:
        MessageBox MB_OK|MB_ICONINFORMATION "A Ravola eltávolítása kész." /SD IDOK
  done:
SectionEnd
