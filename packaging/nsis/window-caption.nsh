; The Modern UI's own pages (welcome, folder, progress, finish, the uninstaller's confirmation)
; give the window the caption "Instalação do Ventrel " with a blank at the end, their page
; caption; these functions, called as such a page comes up, set it again without the blank.

!macro CAPTION_WITHOUT_BLANK _PREFIX _CAPTION
  Function ${_PREFIX}CaptionWithoutBlank
    SendMessage $HWNDPARENT ${WM_SETTEXT} 0 "STR:$(${_CAPTION})"
  FunctionEnd
!macroend

!insertmacro CAPTION_WITHOUT_BLANK "" ^SetupCaption
!insertmacro CAPTION_WITHOUT_BLANK "un." ^UninstallCaption
