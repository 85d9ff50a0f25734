; Whom the install is for. By default the current user, into their own programs folder, where
; they can put the board's tools beside Ventrel.exe without administrator rights; the uninstall
; entry then lies in HKCU. All users on request (the page, or /ALLUSERS), into Program Files with
; an entry in HKLM: an installer started without administrator rights starts itself again with
; them. The uninstaller tells the two apart by the HKLM entry's install folder.

Var AllUsers
Var ScopeFromCommandLine
Var UserDefaultDir
Var AllUsersDefaultDir
Var ScopeRadioUser
Var ScopeRadioAll

!define ERROR_ELEVATION_REQUIRED 740

!macro ADMIN_RIGHTS_TO _RESULT
  UserInfo::GetAccountType
  Pop ${_RESULT}
!macroend

; Sets the shell folders and the registry root ($SMPROGRAMS, SHCTX) for the chosen scope, and
; moves the install folder with it while it is still the other scope's default.
Function UseScope
  ${If} $AllUsers == 1
    SetShellVarContext all
    ${If} $INSTDIR == $UserDefaultDir
      StrCpy $INSTDIR $AllUsersDefaultDir
    ${EndIf}
  ${Else}
    SetShellVarContext current
    ${If} $INSTDIR == $AllUsersDefaultDir
      StrCpy $INSTDIR $UserDefaultDir
    ${EndIf}
  ${EndIf}
FunctionEnd

; Starts this installer again with administrator rights for an all-users install and ends this
; one; stays (with the error flag set) when Windows did not start it.
Function RelaunchAsAdministrator
  ${GetParameters} $R0
  ClearErrors
  ExecShell "runas" "$EXEPATH" "/ALLUSERS $R0"
  ${IfNot} ${Errors}
    Quit
  ${EndIf}
FunctionEnd

Function InitScope
  StrCpy $AllUsers 0
  StrCpy $ScopeFromCommandLine 0
  SetShellVarContext current
  StrCpy $UserDefaultDir "$LOCALAPPDATA\Programs\${PRODUCT}"
  StrCpy $AllUsersDefaultDir "$PROGRAMFILES64\${PRODUCT}"
  ; /D= sets the folder before this runs.
  ${If} $INSTDIR == ""
    StrCpy $INSTDIR $UserDefaultDir
  ${EndIf}

  ${GetParameters} $R0
  ClearErrors
  ${GetOptions} $R0 "/ALLUSERS" $R1
  ${IfNot} ${Errors}
    StrCpy $AllUsers 1
    StrCpy $ScopeFromCommandLine 1
  ${EndIf}
  ClearErrors
  ${GetOptions} $R0 "/CURRENTUSER" $R1
  ${IfNot} ${Errors}
    StrCpy $AllUsers 0
    StrCpy $ScopeFromCommandLine 1
  ${EndIf}

  ${If} $AllUsers == 1
    !insertmacro ADMIN_RIGHTS_TO $R1
    ${If} $R1 != "Admin"
      ${If} ${Silent}
        SetErrorLevel ${ERROR_ELEVATION_REQUIRED}
        Quit
      ${EndIf}
      Call RelaunchAsAdministrator
      MessageBox MB_OK|MB_ICONSTOP "A instalação para todos os usuários precisa de permissão de administrador."
      Quit
    ${EndIf}
  ${EndIf}
  Call UseScope
FunctionEnd

Function ScopePageCreate
  ${If} $ScopeFromCommandLine == 1
    Abort
  ${EndIf}
  !insertmacro MUI_HEADER_TEXT "Tipo de instalação" "Escolha para quem o Ventrel será instalado."
  nsDialogs::Create 1018
  Pop $0

  ${NSD_CreateRadioButton} 0 0 100% 12u "Somente para mim (recomendado)"
  Pop $ScopeRadioUser
  ${NSD_CreateLabel} 12u 14u -12u 30u "Instala em $UserDefaultDir sem pedir permissão de administrador. Você pode copiar as ferramentas da placa para a pasta do programa quando quiser."
  Pop $0

  ${NSD_CreateRadioButton} 0 52u 100% 12u "Para todos os usuários deste computador"
  Pop $ScopeRadioAll
  ${NSD_CreateLabel} 12u 66u -12u 30u "Instala em $AllUsersDefaultDir. O Windows pede permissão de administrador para instalar e também para copiar arquivos para essa pasta depois."
  Pop $0

  ${If} $AllUsers == 1
    ${NSD_Check} $ScopeRadioAll
  ${Else}
    ${NSD_Check} $ScopeRadioUser
  ${EndIf}
  nsDialogs::Show
FunctionEnd

Function ScopePageLeave
  ${NSD_GetState} $ScopeRadioAll $0
  ${If} $0 == ${BST_CHECKED}
    !insertmacro ADMIN_RIGHTS_TO $1
    ${If} $1 != "Admin"
      Call RelaunchAsAdministrator
      MessageBox MB_OK|MB_ICONEXCLAMATION "Sem permissão de administrador o Ventrel só pode ser instalado para você."
      Abort
    ${EndIf}
    StrCpy $AllUsers 1
  ${Else}
    StrCpy $AllUsers 0
  ${EndIf}
  Call UseScope
FunctionEnd

Function un.InitScope
  ReadRegStr $R0 HKLM "${UNINSTALL_KEY}" "InstallLocation"
  ${If} $R0 != ""
  ${AndIf} $R0 == $INSTDIR
    StrCpy $AllUsers 1
    SetShellVarContext all
    !insertmacro ADMIN_RIGHTS_TO $R1
    ${If} $R1 != "Admin"
      ${If} ${Silent}
        SetErrorLevel ${ERROR_ELEVATION_REQUIRED}
        Quit
      ${EndIf}
      ; Interactive here: the new uninstaller shows its own pages.
      ClearErrors
      ExecShell "runas" "$INSTDIR\${UNINSTALLER}"
      ${If} ${Errors}
        MessageBox MB_OK|MB_ICONSTOP "O Ventrel foi instalado para todos os usuários: a desinstalação precisa de permissão de administrador."
      ${EndIf}
      Quit
    ${EndIf}
  ${Else}
    StrCpy $AllUsers 0
    SetShellVarContext current
  ${EndIf}
FunctionEnd
