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
; installer put there and nothing of the user's: %APPDATA%\Ravola stays. An
; install over an earlier one (found by its InstallLocation) replaces the
; program in its folder. `/S` installs or uninstalls silently.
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

Section "Uninstall"
    SetShellVarContext all
    SetRegView 64
    !insertmacro RAVOLA_FILES RAVOLA_REMOVE
    Delete "$INSTDIR\installed"
    Delete "$INSTDIR\uninstall.exe"
    ; Only when empty: whatever else lies there is not ours to remove.
    RMDir "$INSTDIR"
    Delete "$SMPROGRAMS\Ravola.lnk"
    Delete "$SMPROGRAMS\Ravola eltávolítása.lnk"
    DeleteRegKey HKLM "${RAVOLA_KEY}"
SectionEnd
