; The Windows installer, built by makensis from the installed folder:
;   makensis -DVERSION=1.2 -DSOURCE=<folder> -DICON=<.ico> -DOUTFILE=<setup.exe>
;            -DLAUNCHER=<uninstall.exe of uninstall_launcher.nsi> tavrel.nsi
; It installs for the current user, without administrator rights, into a
; folder the user can write, since the program keeps its data files beside
; itself. /S installs silently; the uninstaller keeps the user's data files
; unless asked (or given /REMOVEDATA).
; A 64-bit installer for the 64-bit program: it runs where the program does.
Target amd64-unicode
!include "MUI2.nsh"
!include "FileFunc.nsh"
!include "${__FILEDIR__}/uninstall_files.nsh"

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Tavrel"
; Where "自动运行" starts the program at this user's logon.
!define RUN_KEY "Software\Microsoft\Windows\CurrentVersion\Run"

Name "Tavrel ${VERSION}"
OutFile "${OUTFILE}"
RequestExecutionLevel user
InstallDir "$LOCALAPPDATA\Programs\Tavrel"
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"
SetCompressor /SOLID lzma
; The same input gives the same installer.
SetDateSave off

VIProductVersion "${VERSION}.0.0"
VIAddVersionKey /LANG=2052 "ProductName" "Tavrel"
VIAddVersionKey /LANG=2052 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=2052 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=2052 "FileDescription" "Tavrel ${VERSION} 安装程序"
VIAddVersionKey /LANG=2052 "LegalCopyright" "MIT License"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!define MUI_FINISHPAGE_RUN "$INSTDIR\tavrel.exe"
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "SimpChinese"

; Whether a copy of the program runs from $INSTDIR: it holds the first byte
; of its lock file, as the program's own starts find it. $R0 is 1 if so.
!macro DefineRunningCopy un
Function ${un}RunningCopy
  StrCpy $R0 0
  ; GENERIC_READ, every sharing right, OPEN_EXISTING.
  System::Call 'kernel32::CreateFileW(w "$INSTDIR\.tavrel.lock", i 0x80000000, i 7, p 0, i 3, i 0, p 0) p .r1'
  IntPtrCmp $1 -1 running_done
  ; An OVERLAPPED of zeros: the lock's first byte.
  System::Alloc 32
  Pop $2
  ; LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY
  System::Call 'kernel32::LockFileEx(p r1, i 3, i 0, i 1, i 0, p r2) i .r3 ?e'
  Pop $4
  IntCmp $3 0 0 running_unlock running_unlock
  ; ERROR_LOCK_VIOLATION: another holder has it.
  IntCmp $4 33 0 running_free running_free
  StrCpy $R0 1
  Goto running_free
running_unlock:
  System::Call 'kernel32::UnlockFileEx(p r1, i 0, i 1, i 0, p r2)'
running_free:
  System::Free $2
  System::Call 'kernel32::CloseHandle(p r1)'
running_done:
FunctionEnd
!macroend
!insertmacro DefineRunningCopy ""
!insertmacro DefineRunningCopy "un."

; A running copy keeps its files open, and Windows lets none of them be
; replaced or removed: the user ends it first, or nothing changes at all. A
; silent run cannot ask and ends with exit code 2.
!macro DefineEndRunningCopy un
Function ${un}EndRunningCopy
end_ask:
  Call ${un}RunningCopy
  StrCmp $R0 1 0 end_done
  MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION \
    "Tavrel 正在从“$INSTDIR”运行。$\n请先结束它（右键单击倒计时，选择“退出”），再点击“重试”。" \
    /SD IDCANCEL IDRETRY end_ask
  SetErrorLevel 2
  Quit
end_done:
FunctionEnd
!macroend
!insertmacro DefineEndRunningCopy ""
!insertmacro DefineEndRunningCopy "un."

Section "Tavrel"
  SetShellVarContext current
  Call EndRunningCopy
  SetOutPath "$INSTDIR"
  ; The program and its runtime replace what an earlier version left.
  File /r /x Time.ini /x Repeat.ini /x Setting.ini /x back.bmp "${SOURCE}\*"
  ; The data files only where there are none: an update keeps what the
  ; user saved.
  SetOverwrite off
  ; Repeat.ini goes with Time.ini: beside an event of the user's from before
  ; it existed, the shipped rule would make that event repeat.
  IfFileExists "$INSTDIR\Time.ini" +2 0
  File "${SOURCE}\Repeat.ini"
  File "${SOURCE}\Time.ini"
  File "${SOURCE}\Setting.ini"
  File "${SOURCE}\back.bmp"
  SetOverwrite on

  ; Over an earlier version's uninstaller of the same name, too.
  File "/oname=${LAUNCHER_FILE}" "${LAUNCHER}"
  WriteUninstaller "$INSTDIR\${UNINSTALLER_FILE}"
  CreateShortCut "$SMPROGRAMS\Tavrel.lnk" "$INSTDIR\tavrel.exe"

  ; Add/Remove Programs, for this user.
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "Tavrel"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "The Tavrel developers"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\tavrel.exe"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\${LAUNCHER_FILE}"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\${LAUNCHER_FILE}" /S'
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" $0
SectionEnd

; The launcher's last step, after a removal: its file, once it has ended
; (a bounded wait: it ends right after starting this), then the folder if
; nothing else is left. $R0 is the launcher's process id.
Function un.FinishAfterLauncher
  ; SYNCHRONIZE
  System::Call 'kernel32::OpenProcess(i 0x00100000, i 0, i R0) p .r1'
  IntPtrCmp $1 0 finish_delete
  System::Call 'kernel32::WaitForSingleObject(p r1, i 30000)'
  System::Call 'kernel32::CloseHandle(p r1)'
finish_delete:
  ; An ended program's file can stay locked a moment longer (a scanner).
  StrCpy $2 0
finish_retry:
  Delete "$INSTDIR\${LAUNCHER_FILE}"
  IfFileExists "$INSTDIR\${LAUNCHER_FILE}" 0 finish_folder
  IntOp $2 $2 + 1
  IntCmp $2 50 finish_folder
  Sleep 100
  Goto finish_retry
finish_folder:
  ; Only when empty: the user's data files and files the user added stay.
  RMDir "$INSTDIR"
FunctionEnd

Function un.onInit
  ${GetParameters} $0
  ClearErrors
  ${GetOptions} $0 "${FINISH_OPTION}" $R0
  IfErrors uninstall
  Call un.FinishAfterLauncher
  Quit
uninstall:
  Call un.EndRunningCopy
FunctionEnd

Section "Uninstall"
  SetShellVarContext current
  Delete "$SMPROGRAMS\Tavrel.lnk"
  DeleteRegKey HKCU "${UNINSTALL_KEY}"

  ; The start at logon of this program, whatever the value is called; a
  ; value naming another program stays. Windows' file names ignore case, and
  ; so does StrCmp. A value deleted moves the next one to its index.
  StrCpy $0 0
run_value:
  ClearErrors
  EnumRegValue $1 HKCU "${RUN_KEY}" $0
  IfErrors run_done
  StrCmp $1 "" run_done
  ReadRegStr $2 HKCU "${RUN_KEY}" $1
  StrCmp $2 '"$INSTDIR\tavrel.exe"' 0 run_next
  DeleteRegValue HKCU "${RUN_KEY}" $1
  Goto run_value
run_next:
  IntOp $0 $0 + 1
  Goto run_value
run_done:

  ; What the installer put there, and what the program writes besides the
  ; data files: its lock, the autorun script and a save's leftovers.
  Delete "$INSTDIR\tavrel.exe"
  Delete "$INSTDIR\*.dll"
  Delete "$INSTDIR\qt.conf"
  Delete "$INSTDIR\LICENSE.txt"
  RMDir /r "$INSTDIR\platforms"
  RMDir /r "$INSTDIR\styles"
  RMDir /r "$INSTDIR\translations"
  Delete "$INSTDIR\.tavrel.lock"
  Delete "$INSTDIR\Autorun.reg"
  Delete "$INSTDIR\.*.tavrel-tmp-*"

  ; The user's event, face and picture stay unless the user says otherwise
  ; (a silent uninstall keeps them; /REMOVEDATA removes them).
  ${GetParameters} $0
  ClearErrors
  ${GetOptions} $0 "/REMOVEDATA" $1
  IfErrors 0 remove_data
  MessageBox MB_YESNO|MB_ICONQUESTION|MB_DEFBUTTON2 \
    "是否也删除您的倒计时和外观设置（Time.ini、Repeat.ini、Setting.ini 和 back.bmp）？$\n选“否”则保留它们，重新安装后继续使用。" \
    /SD IDNO IDYES remove_data
  Goto data_done
remove_data:
  Delete "$INSTDIR\Time.ini"
  Delete "$INSTDIR\Repeat.ini"
  Delete "$INSTDIR\Setting.ini"
  Delete "$INSTDIR\back.bmp"
data_done:
  ; The launcher, which runs this from a copy, removes its own file and
  ; then the folder when it has ended.
  Delete "$INSTDIR\${UNINSTALLER_FILE}"
SectionEnd
