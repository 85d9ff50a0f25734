; .rpcfg files open in the installed Ventrel with a double click: the extension and its class
; under Software\Classes of the install's scope (HKCU for the default per-user install, HKLM for
; all users), with the program's own icon. Needs PRODUCT and LogicLib.

!define RPCFG_EXTENSION_KEY "Software\Classes\.rpcfg"
!define RPCFG_CLASS "${PRODUCT}.rpcfg"
!define RPCFG_CLASS_KEY "Software\Classes\${RPCFG_CLASS}"
!define RPCFG_OPEN_KEY "${RPCFG_CLASS_KEY}\shell\open\command"
!define SHCNE_ASSOCCHANGED 0x08000000

; Explorer reads associations once; this tells it they changed.
!macro NotifyAssociationsChanged
  System::Call 'shell32::SHChangeNotify(i ${SHCNE_ASSOCCHANGED}, i 0, p 0, p 0)'
!macroend

Function RegisterSettingsFiles
  WriteRegStr SHCTX "${RPCFG_EXTENSION_KEY}" "" "${RPCFG_CLASS}"
  WriteRegStr SHCTX "${RPCFG_CLASS_KEY}" "" "Arquivo de Configuração do ${PRODUCT}"
  WriteRegStr SHCTX "${RPCFG_CLASS_KEY}\DefaultIcon" "" "$INSTDIR\${PRODUCT}.exe,0"
  WriteRegStr SHCTX "${RPCFG_OPEN_KEY}" "" '"$INSTDIR\${PRODUCT}.exe" "%1"'
  !insertmacro NotifyAssociationsChanged
FunctionEnd

; Only what this install added: the class while it still opens this install's program, and
; the extension's link to it while it still names the class; anything else another program
; put under the extension stays.
Function un.UnregisterSettingsFiles
  Push $0
  ReadRegStr $0 SHCTX "${RPCFG_OPEN_KEY}" ""
  ${If} $0 == '"$INSTDIR\${PRODUCT}.exe" "%1"'
    DeleteRegKey SHCTX "${RPCFG_CLASS_KEY}"
    ReadRegStr $0 SHCTX "${RPCFG_EXTENSION_KEY}" ""
    ${If} $0 == "${RPCFG_CLASS}"
      DeleteRegValue SHCTX "${RPCFG_EXTENSION_KEY}" ""
      DeleteRegKey /ifempty SHCTX "${RPCFG_EXTENSION_KEY}"
    ${EndIf}
    !insertmacro NotifyAssociationsChanged
  ${EndIf}
  Pop $0
FunctionEnd
