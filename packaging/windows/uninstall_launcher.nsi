; uninstall.exe, the uninstaller as users start it (Add/Remove Programs,
; `uninstall.exe /S`), built by makensis before the installer, which holds it:
;   makensis -DVERSION=1.2 -DICON=<.ico> -DOUTFILE=<uninstall.exe> uninstall_launcher.nsi
; An NSIS uninstaller started by itself hands over to a copy of itself in
; the temporary folder and ends at once with 0, whatever the copy then
; does. This launcher runs that copy itself, waits for it and ends with its
; exit code: 0 when the program was removed, 1 when the user cancelled, 2
; when a running copy of the program kept everything. A running program
; cannot delete its own file, so after a removal the copy comes back once
; the launcher has ended to delete it.
Target amd64-unicode
!include "FileFunc.nsh"
!include "${__FILEDIR__}/uninstall_files.nsh"

; Where the uninstaller's copies run, in the temporary folder.
!define TEMP_FOLDER "Tavrel-uninstall"

Name "Tavrel ${VERSION}"
OutFile "${OUTFILE}"
RequestExecutionLevel user
; The uninstaller it runs shows the pages and questions.
SilentInstall silent
Icon "${ICON}"
SetDateSave off

VIProductVersion "${VERSION}.0.0"
VIAddVersionKey /LANG=2052 "ProductName" "Tavrel"
VIAddVersionKey /LANG=2052 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=2052 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=2052 "FileDescription" "Tavrel ${VERSION} 卸载程序"
VIAddVersionKey /LANG=2052 "LegalCopyright" "MIT License"

Section
  ${GetParameters} $0
  ; A folder of its own, not $PLUGINSDIR: the copy outlives this program
  ; when it comes back to finish, and no program can delete its own file.
  ; So the copies of earlier runs go now; one still running stays.
  RMDir /r "$TEMP\${TEMP_FOLDER}"
  CreateDirectory "$TEMP\${TEMP_FOLDER}"
  GetTempFileName $1 "$TEMP\${TEMP_FOLDER}"
  Delete $1
  CreateDirectory $1
  StrCpy $2 "$1\tavrel-uninstall.exe"
  ClearErrors
  CopyFiles /SILENT "$EXEDIR\${UNINSTALLER_FILE}" $2
  IfErrors not_started
  ; "_?=" runs it in place of the folder, without a copy of its own; it
  ; must come last and stay unquoted.
  ExecWait '"$2" $0 _?=$EXEDIR' $3
  IfErrors not_started
  IntCmp $3 0 0 failed failed
  System::Call 'kernel32::GetCurrentProcessId() i .r4'
  Exec '"$2" /S ${FINISH_OPTION}$4 _?=$EXEDIR'
  Return
failed:
  RMDir /r $1
  SetErrorLevel $3
  Return
not_started:
  RMDir /r $1
  MessageBox MB_OK|MB_ICONSTOP "无法启动卸载程序“$EXEDIR\${UNINSTALLER_FILE}”，什么都没有删除。" /SD IDOK
  SetErrorLevel 2
SectionEnd
