; The board maker's tools, which Ventrel looks for beside itself: a page where the user names the
; folder that holds them (/TOOLS=<folder> in a silent install), their copy into the install folder,
; and a report of what was copied and what is still missing. Each copied file is recorded, so that
; the uninstaller removes exactly those, and only when the user asks (its page, or /REMOVETOOLS).
; A page after the install lists what was copied and what is still missing.

!define TOOLS_RECORD_KEY "${PRODUCT_KEY}\CopiedTools"
!define DRIVER_INSTALLER "drivers\install.exe"
!define FIRMWARE_TEXT "o firmware (.hex)"

Var ToolsDir
Var ToolsField
Var ToolsPreview
Var ToolsCopied
Var ToolsMissing
Var ToolsReport
Var RemoveTools
Var RemoveToolsBox
Var KeptReport

; The single files among the tools.
!macro FOR_EACH_TOOL_FILE _MACRO
  !insertmacro ${_MACRO} "send.exe"
  !insertmacro ${_MACRO} "receive.exe"
  !insertmacro ${_MACRO} "python27.dll"
  !insertmacro ${_MACRO} "monitor.exe"
  !insertmacro ${_MACRO} "micronucleus.exe"
!macroend

!macro APPEND_NAME _LIST _NAME
  ${If} ${_LIST} == ""
    StrCpy ${_LIST} "${_NAME}"
  ${Else}
    StrCpy ${_LIST} "${_LIST}, ${_NAME}"
  ${EndIf}
!macroend

; Whether $R4, a name found in $R0 by "*.hex", is a firmware file: Windows' wildcard also
; matches longer extensions through short names, and folders. Sets the error flag when not.
!macro CHECK_FIRMWARE_NAME
  ClearErrors
  StrCpy $R5 $R4 "" -4
  ${If} $R5 != ".hex"
  ${OrIf} ${FileExists} "$R0\$R4\*.*"
    SetErrors
  ${EndIf}
!macroend

!macro SCAN_TOOL_FILE _NAME
  ${If} ${FileExists} "$R0\${_NAME}"
    !insertmacro APPEND_NAME $R1 "${_NAME}"
  ${Else}
    !insertmacro APPEND_NAME $R2 "${_NAME}"
  ${EndIf}
!macroend

; Which tools folder $R0 holds: their names in $R1, the missing ones in $R2.
!macro SCAN_TOOLS_FUNCTION _PREFIX
  Function ${_PREFIX}ScanTools
    StrCpy $R1 ""
    StrCpy $R2 ""
    !insertmacro FOR_EACH_TOOL_FILE SCAN_TOOL_FILE
    !insertmacro SCAN_TOOL_FILE "${DRIVER_INSTALLER}"
    StrCpy $R6 ""
    FindFirst $R3 $R4 "$R0\*.hex"
    ${DoWhile} $R4 != ""
      !insertmacro CHECK_FIRMWARE_NAME
      ${IfNot} ${Errors}
        !insertmacro APPEND_NAME $R1 $R4
        StrCpy $R6 1
      ${EndIf}
      FindNext $R3 $R4
    ${Loop}
    FindClose $R3
    ${If} $R6 == ""
      !insertmacro APPEND_NAME $R2 "${FIRMWARE_TEXT}"
    ${EndIf}
  FunctionEnd
!macroend
!insertmacro SCAN_TOOLS_FUNCTION ""
!insertmacro SCAN_TOOLS_FUNCTION "un."

; /TOOLS=<folder>, also quoted as a whole ("/TOOLS=C:\a b", as a shell quotes one argument) or
; in its value (/TOOLS="C:\a b"). Unquoted, the value ends before the next " /".
Function ReadToolsOption
  StrCpy $ToolsDir ""
  StrLen $1 $CMDLINE
  StrCpy $2 0
  ${DoWhile} $2 < $1
    StrCpy $3 $CMDLINE 7 $2
    ${If} $3 == "/TOOLS="
      StrCpy $5 ""
      ${If} $2 > 0
        IntOp $4 $2 - 1
        StrCpy $6 $CMDLINE 1 $4
        ${If} $6 == '"'
          StrCpy $5 '"'
        ${EndIf}
      ${EndIf}
      IntOp $4 $2 + 7
      StrCpy $6 $CMDLINE 1 $4
      ${If} $5 == ""
      ${AndIf} $6 == '"'
        StrCpy $5 '"'
        IntOp $4 $4 + 1
      ${EndIf}
      StrCpy $7 $4
      ${Do}
        StrCpy $6 $CMDLINE 1 $7
        ${If} $6 == ""
          ${ExitDo}
        ${EndIf}
        ${If} $5 == '"'
          ${If} $6 == '"'
            ${ExitDo}
          ${EndIf}
        ${Else}
          StrCpy $6 $CMDLINE 2 $7
          ${If} $6 == " /"
            ${ExitDo}
          ${EndIf}
        ${EndIf}
        IntOp $7 $7 + 1
      ${Loop}
      IntOp $7 $7 - $4
      StrCpy $ToolsDir $CMDLINE $7 $4
      ${ExitDo}
    ${EndIf}
    IntOp $2 $2 + 1
  ${Loop}
  ; A relative folder is taken from where the installer was started, before anything changes
  ; the current folder.
  ${If} $ToolsDir != ""
    GetFullPathName $ToolsDir $ToolsDir
  ${EndIf}
FunctionEnd

Function ToolsPageCreate
  !insertmacro MUI_HEADER_TEXT "Ferramentas da placa" "Traga as ferramentas do fabricante da placa para a pasta do Ventrel."
  nsDialogs::Create 1018
  Pop $0
  ${NSD_CreateLabel} 0 0 100% 40u "O Ventrel usa as ferramentas que acompanham a placa: send.exe, receive.exe, python27.dll, monitor.exe, a pasta drivers, micronucleus.exe e o firmware (.hex). Indique a pasta onde elas estão, por exemplo a do download do fabricante já extraído, e o instalador as copia para a pasta do Ventrel. Deixe em branco para pular esta etapa."
  Pop $0
  ; Screen readers name an edit by the text control just before it: a short label, not the
  ; paragraph above.
  ${NSD_CreateLabel} 0 44u 100% 10u "&Pasta das ferramentas:"
  Pop $0
  ${NSD_CreateDirRequest} 0 55u -64u 13u "$ToolsDir"
  Pop $ToolsField
  ${NSD_OnChange} $ToolsField ToolsFieldChange
  ${NSD_CreateBrowseButton} -60u 54u 60u 15u "Procurar..."
  Pop $0
  ${NSD_OnClick} $0 ToolsBrowse
  ${NSD_CreateLabel} 0 76u 100% -76u ""
  Pop $ToolsPreview
  StrCpy $0 $ToolsPreview
  Call MakeLiveRegion
  Call ToolsShowPreview
  nsDialogs::Show
FunctionEnd

Function ToolsFieldChange
  Pop $0
  Call ToolsShowPreview
FunctionEnd

Function ToolsBrowse
  Pop $0
  ${NSD_GetText} $ToolsField $1
  nsDialogs::SelectFolderDialog "Escolha a pasta com as ferramentas da placa" $1
  Pop $1
  ${If} $1 != "error"
    ${NSD_SetText} $ToolsField $1
  ${EndIf}
FunctionEnd

Function ToolsShowPreview
  ${NSD_GetText} $ToolsField $R0
  ${If} $R0 == ""
    StrCpy $0 "Nenhuma pasta indicada: nada será copiado. Você pode copiar as ferramentas depois para a pasta do Ventrel (atalho $\"Pasta do Ventrel$\" no menu Iniciar)."
  ${ElseIfNot} ${FileExists} "$R0\*.*"
    StrCpy $0 "Esta pasta não existe."
  ${Else}
    Call ScanTools
    ${If} $R1 == ""
      StrCpy $R1 "nenhuma"
    ${EndIf}
    ${If} $R2 == ""
      StrCpy $R2 "nenhuma"
    ${EndIf}
    StrCpy $0 "Encontradas nesta pasta: $R1.$\r$\n$\r$\nNão encontradas: $R2."
  ${EndIf}
  ${NSD_SetText} $ToolsPreview $0
  StrCpy $0 $ToolsPreview
  Call AnnounceLiveRegion
FunctionEnd

; Going on without any tool is asked for (No by default), so that neither Enter in an empty field
; nor a wrong folder skips the copy unnoticed.
Function ToolsPageLeave
  ${NSD_GetText} $ToolsField $0
  ${If} $0 == ""
    ${IfNot} ${Cmd} `MessageBox MB_YESNO|MB_ICONQUESTION|MB_DEFBUTTON2 "Nenhuma pasta foi indicada: nenhuma ferramenta da placa será copiada. Você pode copiá-las depois para a pasta do Ventrel.$\r$\n$\r$\nContinuar sem as ferramentas?" IDYES`
      Abort
    ${EndIf}
  ${ElseIfNot} ${FileExists} "$0\*.*"
    MessageBox MB_OK|MB_ICONEXCLAMATION "A pasta $0 não existe. Indique a pasta com as ferramentas da placa ou deixe o campo em branco para pular esta etapa."
    Abort
  ${Else}
    StrCpy $R0 $0
    Call ScanTools
    ${If} $R1 == ""
      ${IfNot} ${Cmd} `MessageBox MB_YESNO|MB_ICONEXCLAMATION|MB_DEFBUTTON2 "A pasta $0 não contém nenhuma das ferramentas da placa: nada será copiado dela.$\r$\n$\r$\nContinuar mesmo assim?" IDYES`
        Abort
      ${EndIf}
    ${EndIf}
  ${EndIf}
  StrCpy $ToolsDir $0
FunctionEnd

!macro COPY_TOOL_FILE _NAME
  ${If} ${FileExists} "$R0\${_NAME}"
    ClearErrors
    CopyFiles /SILENT "$R0\${_NAME}" "$INSTDIR\${_NAME}"
    !insertmacro RECORD_COPY "${_NAME}" "${_NAME}"
  ${EndIf}
!macroend

; After a CopyFiles: records _ENTRY and reports _NAME as copied, or reports the failure.
!macro RECORD_COPY _NAME _ENTRY
  ${If} ${Errors}
    DetailPrint "Não foi possível copiar ${_NAME}."
  ${Else}
    WriteRegStr SHCTX "${TOOLS_RECORD_KEY}" "${_ENTRY}" ""
    !insertmacro APPEND_NAME $ToolsCopied "${_NAME}"
    DetailPrint "Copiado: ${_NAME}"
  ${EndIf}
!macroend

Function CopyToolsFrom
  !insertmacro FOR_EACH_TOOL_FILE COPY_TOOL_FILE
  ${If} ${FileExists} "$R0\${DRIVER_INSTALLER}"
    ClearErrors
    CopyFiles /SILENT "$R0\drivers" "$INSTDIR"
    !insertmacro RECORD_COPY "drivers\" "drivers\"
  ${EndIf}
  FindFirst $R3 $R4 "$R0\*.hex"
  ${DoWhile} $R4 != ""
    !insertmacro CHECK_FIRMWARE_NAME
    ${IfNot} ${Errors}
      CopyFiles /SILENT "$R0\$R4" "$INSTDIR\$R4"
      !insertmacro RECORD_COPY $R4 $R4
    ${EndIf}
    FindNext $R3 $R4
  ${Loop}
  FindClose $R3
FunctionEnd

; Copies what the tools folder holds, then reports what the install folder still lacks.
Function CopyBoardTools
  StrCpy $ToolsCopied ""
  ${If} $ToolsDir != ""
    GetFullPathName $R0 $ToolsDir
    GetFullPathName $R1 $INSTDIR
    ${If} ${FileExists} "$R0\*.*"
      ${If} $R0 != $R1
        DetailPrint "Copiando as ferramentas da placa de $R0"
        Call CopyToolsFrom
      ${EndIf}
    ${Else}
      DetailPrint "A pasta de ferramentas $ToolsDir não existe."
    ${EndIf}
  ${EndIf}

  StrCpy $R0 $INSTDIR
  Call ScanTools
  StrCpy $ToolsMissing $R2
  ${If} $ToolsMissing == ""
    StrCpy $ToolsReport "As ferramentas da placa estão na pasta do Ventrel."
  ${Else}
    DetailPrint "Ainda faltam: $ToolsMissing"
    StrCpy $ToolsReport "Ainda faltam ferramentas da placa: copie-as para a pasta do Ventrel (atalho $\"Pasta do Ventrel$\" no menu Iniciar)."
  ${EndIf}
FunctionEnd

; After the install: what was copied and what is still missing. Not shown when no tools folder was
; named and nothing is missing.
Function ToolsReportPageCreate
  ${If} $ToolsDir == ""
  ${AndIf} $ToolsMissing == ""
    Abort
  ${EndIf}
  !insertmacro MUI_HEADER_TEXT "Ferramentas da placa" "O que foi copiado para a pasta do Ventrel e o que ainda falta."
  nsDialogs::Create 1018
  Pop $0
  ${If} $ToolsCopied == ""
    StrCpy $1 "Nenhuma ferramenta da placa foi copiada."
  ${Else}
    StrCpy $1 "Copiadas para $INSTDIR:$\r$\n$ToolsCopied."
  ${EndIf}
  ${NSD_CreateLabel} 0 0 100% 48u $1
  Pop $0
  ${If} $ToolsMissing == ""
    StrCpy $1 "Todas as ferramentas da placa estão na pasta do Ventrel."
  ${Else}
    StrCpy $1 "Ainda faltam: $ToolsMissing.$\r$\n$\r$\nCopie-as para a pasta do Ventrel quando as tiver: o atalho $\"Pasta do Ventrel$\" no menu Iniciar abre a pasta, e o LEIA-ME.txt explica para que serve cada uma."
  ${EndIf}
  ${NSD_CreateLabel} 0 56u 100% -56u $1
  Pop $0
  nsDialogs::Show
FunctionEnd

Function un.InitToolsRemoval
  StrCpy $RemoveTools 0
  ${GetParameters} $R0
  ClearErrors
  ${GetOptions} $R0 "/REMOVETOOLS" $R1
  ${IfNot} ${Errors}
    StrCpy $RemoveTools 1
  ${EndIf}
FunctionEnd

; The recorded copies, ", " between them, in $R1.
Function un.ListCopiedTools
  StrCpy $R1 ""
  StrCpy $R0 0
  ${Do}
    EnumRegValue $R2 SHCTX "${TOOLS_RECORD_KEY}" $R0
    ${If} $R2 == ""
      ${ExitDo}
    ${EndIf}
    !insertmacro APPEND_NAME $R1 $R2
    IntOp $R0 $R0 + 1
  ${Loop}
FunctionEnd

Function un.ToolsRemovalPageCreate
  Call un.ListCopiedTools
  ${If} $R1 == ""
    Abort
  ${EndIf}
  !insertmacro MUI_HEADER_TEXT "Ferramentas da placa" "Escolha se as ferramentas copiadas pelo instalador também serão removidas."
  nsDialogs::Create 1018
  Pop $0
  ${NSD_CreateLabel} 0 0 100% 40u "O Ventrel e os arquivos que o instalador colocou em $INSTDIR serão removidos. As ferramentas da placa que o instalador copiou para essa pasta e os seus próprios arquivos (configurações .rpcfg e outros) ficam nela, a menos que você marque a opção abaixo."
  Pop $0
  ${NSD_CreateCheckbox} 0 46u 100% 12u "Remover também as ferramentas da placa copiadas pelo instalador:"
  Pop $RemoveToolsBox
  ${NSD_CreateLabel} 12u 60u -12u -60u "$R1"
  Pop $0
  ${If} $RemoveTools == 1
    ${NSD_Check} $RemoveToolsBox
  ${EndIf}
  nsDialogs::Show
FunctionEnd

Function un.ToolsRemovalPageLeave
  ${NSD_GetState} $RemoveToolsBox $0
  ${If} $0 == ${BST_CHECKED}
    StrCpy $RemoveTools 1
  ${Else}
    StrCpy $RemoveTools 0
  ${EndIf}
FunctionEnd

; Whether $R2 is a name the installer records: a file name, or "drivers\". Anything else in the
; record is left alone. Sets the error flag when not.
Function un.CheckRecordedName
  ClearErrors
  ${If} $R2 == "drivers\"
    Return
  ${EndIf}
  StrLen $R3 $R2
  StrCpy $R4 0
  ${DoWhile} $R4 < $R3
    StrCpy $R5 $R2 1 $R4
    ${If} $R5 == "\"
    ${OrIf} $R5 == "/"
    ${OrIf} $R5 == ":"
      SetErrors
      Return
    ${EndIf}
    IntOp $R4 $R4 + 1
  ${Loop}
  ${If} $R2 == ""
  ${OrIf} $R2 == "."
  ${OrIf} $R2 == ".."
    SetErrors
  ${EndIf}
FunctionEnd

Function un.RemoveCopiedTools
  StrCpy $R0 0
  ${Do}
    EnumRegValue $R2 SHCTX "${TOOLS_RECORD_KEY}" $R0
    ${If} $R2 == ""
      ${ExitDo}
    ${EndIf}
    Call un.CheckRecordedName
    ${IfNot} ${Errors}
      ${If} $R2 == "drivers\"
        RMDir /r "$INSTDIR\drivers"
      ${Else}
        Delete "$INSTDIR\$R2"
      ${EndIf}
      DetailPrint "Removido: $R2"
    ${EndIf}
    IntOp $R0 $R0 + 1
  ${Loop}
  DeleteRegKey SHCTX "${TOOLS_RECORD_KEY}"
FunctionEnd

; What the uninstall left in the install folder, for the last page: where the board's tools are
; (kept, or put there by hand) or the user's own files.
Function un.ReportKeptFiles
  StrCpy $KeptReport "O Ventrel foi removido deste computador."
  ${IfNot} ${FileExists} "$INSTDIR\*.*"
    Return
  ${EndIf}
  StrCpy $R0 $INSTDIR
  Call un.ScanTools
  ${If} $R1 != ""
    StrCpy $KeptReport "$KeptReport$\r$\n$\r$\nAs ferramentas da placa ficaram na pasta $INSTDIR: $R1."
    DetailPrint "As ferramentas da placa ficaram na pasta $INSTDIR: $R1."
  ${Else}
    StrCpy $KeptReport "$KeptReport$\r$\n$\r$\nOs seus arquivos ficaram na pasta $INSTDIR."
  ${EndIf}
FunctionEnd
