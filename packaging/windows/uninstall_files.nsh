; The uninstaller's two files in the installed folder, and how the one
; hands the last step over to the other (uninstall_launcher.nsi, tavrel.nsi).
; uninstall.exe is what users start: a launcher that waits for the
; uninstaller proper and ends with its exit code. uninstall.bin is the
; uninstaller proper; without ".exe" nobody starts it by mistake on its own.
!define LAUNCHER_FILE "uninstall.exe"
!define UNINSTALLER_FILE "uninstall.bin"
; The uninstaller's copy given this and the launcher's process id removes
; the launcher once it has ended, and the folder if that leaves it empty.
!define FINISH_OPTION "/FINISH="
