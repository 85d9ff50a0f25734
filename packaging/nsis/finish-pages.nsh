; The last pages of the installer and the uninstaller. Neither goes back: what was done stays
; done.

!define BACK_BUTTON 3

!macro DISABLE_BACK_BUTTON
  GetDlgItem $0 $HWNDPARENT ${BACK_BUTTON}
  EnableWindow $0 0
!macroend

; Without send.exe and python27.dll the program would only say that a file is missing and end.
Function FinishPageShow
  !insertmacro DISABLE_BACK_BUTTON
  ${IfNot} ${FileExists} "$INSTDIR\send.exe"
  ${OrIfNot} ${FileExists} "$INSTDIR\python27.dll"
    ${NSD_Uncheck} $mui.FinishPage.Run
  ${EndIf}
FunctionEnd

; Through the desktop's shell, as the user who is logged on: an installer that runs with
; administrator rights (an all-users install) would hand them on to a program it starts itself.
; The shortcut gives the working folder, where the program looks for the board's tools.
Function StartVentrel
  Exec '"$WINDIR\explorer.exe" "${STARTMENU_DIR}\${PRODUCT}.lnk"'
FunctionEnd

Function ShowReadme
  ClearErrors
  ExecShell "open" "$INSTDIR\LEIA-ME.txt"
  ${If} ${Errors}
    MessageBox MB_OK|MB_ICONEXCLAMATION "Não foi possível abrir o LEIA-ME.txt. Ele está em $INSTDIR\LEIA-ME.txt: abra-o com o Bloco de Notas."
  ${EndIf}
FunctionEnd

Function un.FinishPageShow
  !insertmacro DISABLE_BACK_BUTTON
FunctionEnd
