; A label whose changes a screen reader reads out wherever the focus is (a live region, as
; Windows' accessibility annotation service lets a plain window be): the tools page's list of
; what its folder holds, which changes as the user types.

!define EVENT_OBJECT_LIVEREGIONCHANGED 0x8019
!define OBJID_CLIENT -4
!define CHILDID_SELF 0
!define CLSCTX_INPROC_SERVER 1
!define CLSID_AccPropServices "{b5f8350b-0548-48b1-a6ee-88bd00b4a5e7}"
!define IID_IAccPropServices "{6e26e776-04f0-495d-80e4-3330352e3169}"
!define LiveSetting_Property_GUID "{c12bcd8e-2a8e-4950-8ae7-3625111d58eb}"
!define LIVE_SETTING_POLITE 1
!define VT_I4 3
; IAccPropServices::SetHwndProp and IUnknown::Release, by their places in the interface.
!define SET_HWND_PROP_METHOD 6
!define RELEASE_METHOD 2

; Marks the window $0 as a polite live region. Where the annotation service is missing, the
; label stays an ordinary one.
Function MakeLiveRegion
  System::Call 'ole32::CoCreateInstance(g "${CLSID_AccPropServices}", p 0, i ${CLSCTX_INPROC_SERVER}, g "${IID_IAccPropServices}", *p .r1) i .r2'
  ${If} $2 != 0
    Return
  ${EndIf}
  System::Alloc 16
  Pop $3
  System::Call 'ole32::CLSIDFromString(w "${LiveSetting_Property_GUID}", p r3)'
  ; A VARIANT of type VT_I4 (24 bytes on x64).
  System::Call '*(&i2 ${VT_I4}, &i2 0, &i2 0, &i2 0, i ${LIVE_SETTING_POLITE}, i 0, l 0) p .r4'
  ; The property's GUID and the VARIANT are passed by value, which on x64 means by address.
  System::Call '$1->${SET_HWND_PROP_METHOD}(p r0, i ${OBJID_CLIENT}, i ${CHILDID_SELF}, p r3, p r4)'
  System::Free $3
  System::Free $4
  System::Call '$1->${RELEASE_METHOD}()'
FunctionEnd

; Tells screen readers that the live region $0 has a new text.
Function AnnounceLiveRegion
  System::Call 'user32::NotifyWinEvent(i ${EVENT_OBJECT_LIVEREGIONCHANGED}, p r0, i ${OBJID_CLIENT}, i ${CHILDID_SELF})'
FunctionEnd
