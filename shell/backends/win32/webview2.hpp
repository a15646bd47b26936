/*
 * Declares, as abstract C++ structs, the WebView2 runtime's COM interfaces together with the enums
 * and IIDs they use, so the Win32 backend can call into the runtime and implement the callbacks it
 * receives. A call through one of these structs becomes an indirect call through the vtable entry
 * at the method's declared position, so correctness rests on each method's place, not its name.
 * iid_of turns each interface's textual identifier into an IID at compile time; the enums carry
 * the runtime's fixed numbers; handler structs are implemented by the backend and passed to add_
 * methods, and event-args structs come back into their Invoke.
 */
#pragma once
// The COM interfaces of the Microsoft Edge WebView2 runtime that the Win32 backend uses, written
// from our own reference tables (shared/reference/webview2.md). Each interface is a struct under
// the reference's name; its methods stand in the reference's slot order, under its names, from
// the first slot of its own up to the last one the shell calls (slot numbers in the comments), so
// that a call lands in the right vtable entry. Numbered interfaces extend the one before them; the
// environment options do not. No virtual destructor anywhere: it would add slots.
//
// Parameter types of slots the shell never calls are only named: their interfaces and enums are
// declared without members. tests/windows/shell_backend/webview2_slots_test.cpp checks every slot
// the shell relies on against the reference's numbers.

#include <windows.h>

#include <eventtoken.h>
#include <oaidl.h>
#include <objidl.h>

// An IID from the reference's text form "XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX", so that each one
// is written as the tables give it.
namespace vitrail::win32::detail {

// Maps one hex character to its value by ASCII ranges: anything up to '9' counts as a decimal
// digit, anything up to 'F' as an upper-case letter, the rest as lower-case, so 'B' and 'b' both
// give 11 and '7' gives 7. Callers hand it only the hex digits of an IID string.
constexpr unsigned hex_digit(char c) {
    return c <= '9'   ? unsigned(c - '0')
           : c <= 'F' ? unsigned(c - 'A' + 10)
                      : unsigned(c - 'a' + 10);
}

// Folds `digits` characters into one number, most significant first: for "1F" with 2 it goes
// 0*16+1 = 1, then 1*16+15 = 31. The 64-bit accumulator holds the widest field read here, eight
// digits, and the caller narrows the result to the field's own type.
constexpr unsigned long long hex_field(const char* text, int digits) {
    unsigned long long value = 0;
    for (int i = 0; i < digits; ++i) value = value * 16 + hex_digit(text[i]);
    return value;
}

}  // namespace vitrail::win32::detail

// The parameter type accepts only a 36-character literal plus its terminator, so a string of the
// wrong length fails to compile. The dashes at offsets 8, 13, 18 and 23 are stepped over, never
// read: Data1 comes from characters 0 to 7, Data2 from 9 to 12, Data3 from 14 to 17, and Data4
// from the last two groups. Being constexpr, every interface's iid below is computed at compile
// time.
constexpr IID iid_of(const char (&text)[37]) {
    using vitrail::win32::detail::hex_field;
    IID iid{};
    iid.Data1 = static_cast<unsigned long>(hex_field(text, 8));
    iid.Data2 = static_cast<unsigned short>(hex_field(text + 9, 4));
    iid.Data3 = static_cast<unsigned short>(hex_field(text + 14, 4));
    // The fourth group is two bytes of two hex digits each: Data4[0] comes from offset 19 and
    // Data4[1] from offset 21.
    for (int i = 0; i < 2; ++i)
        iid.Data4[i] = static_cast<unsigned char>(hex_field(text + 19 + 2 * i, 2));
    // After the dash at 23, the last group fills Data4[2] to Data4[7] from offsets 24, 26 and so
    // on up to 34.
    for (int i = 0; i < 6; ++i)
        iid.Data4[2 + i] = static_cast<unsigned char>(hex_field(text + 24 + 2 * i, 2));
    return iid;
}

// COM interfaces have no virtual destructor: it would add slots to every vtable.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wnon-virtual-dtor"

// Four bytes, alpha first; passed by value.
struct COREWEBVIEW2_COLOR {
    // Member order is the byte order the runtime reads. default_background_of fills this struct by
    // aggregate initialisation as {alpha, red, green, blue}, so reordering the members would swap
    // channels without any compile error.
    BYTE A;
    BYTE R;
    BYTE G;
    BYTE B;
};

// Every enum's numbers cross to the runtime as plain integers and must stay exactly as written;
// the fixed int underlying type gives each one the four-byte size the slots expect.
enum COREWEBVIEW2_MOVE_FOCUS_REASON : int {
    COREWEBVIEW2_MOVE_FOCUS_REASON_PROGRAMMATIC = 0,
    COREWEBVIEW2_MOVE_FOCUS_REASON_NEXT = 1,
    COREWEBVIEW2_MOVE_FOCUS_REASON_PREVIOUS = 2,
};

// on_permission writes DENY, the value 2, into every permission request it sees.
enum COREWEBVIEW2_PERMISSION_STATE : int {
    COREWEBVIEW2_PERMISSION_STATE_DEFAULT = 0,
    COREWEBVIEW2_PERMISSION_STATE_ALLOW = 1,
    COREWEBVIEW2_PERMISSION_STATE_DENY = 2,
};

// Read through get_PermissionKind, slot 4 of the permission event args.
enum COREWEBVIEW2_PERMISSION_KIND : int {
    COREWEBVIEW2_PERMISSION_KIND_UNKNOWN_PERMISSION = 0,
    COREWEBVIEW2_PERMISSION_KIND_MICROPHONE = 1,
    COREWEBVIEW2_PERMISSION_KIND_CAMERA = 2,
    COREWEBVIEW2_PERMISSION_KIND_GEOLOCATION = 3,
    COREWEBVIEW2_PERMISSION_KIND_NOTIFICATIONS = 4,
    COREWEBVIEW2_PERMISSION_KIND_OTHER_SENSORS = 5,
    COREWEBVIEW2_PERMISSION_KIND_CLIPBOARD_READ = 6,
};

// The numbers do not follow the names' apparent strictness: CANCEL, which on_certificate_error
// writes, is 1, between ALWAYS_ALLOW at 0 and DEFAULT at 2.
enum COREWEBVIEW2_SERVER_CERTIFICATE_ERROR_ACTION : int {
    COREWEBVIEW2_SERVER_CERTIFICATE_ERROR_ACTION_ALWAYS_ALLOW = 0,
    COREWEBVIEW2_SERVER_CERTIFICATE_ERROR_ACTION_CANCEL = 1,
    COREWEBVIEW2_SERVER_CERTIFICATE_ERROR_ACTION_DEFAULT = 2,
};

// Passed with a URI pattern to AddWebResourceRequestedFilter (slot 57) and
// RemoveWebResourceRequestedFilter (slot 58); only ALL and DOCUMENT are named, so any other
// context would have to be written as its number.
enum COREWEBVIEW2_WEB_RESOURCE_CONTEXT : int {
    COREWEBVIEW2_WEB_RESOURCE_CONTEXT_ALL = 0,
    COREWEBVIEW2_WEB_RESOURCE_CONTEXT_DOCUMENT = 1,
};

// Read through get_ProcessFailedKind, the one slot of ICoreWebView2ProcessFailedEventArgs.
enum COREWEBVIEW2_PROCESS_FAILED_KIND : int {
    COREWEBVIEW2_PROCESS_FAILED_KIND_BROWSER_PROCESS_EXITED = 0,
    COREWEBVIEW2_PROCESS_FAILED_KIND_RENDER_PROCESS_EXITED = 1,
    COREWEBVIEW2_PROCESS_FAILED_KIND_RENDER_PROCESS_UNRESPONSIVE = 2,
    COREWEBVIEW2_PROCESS_FAILED_KIND_FRAME_RENDER_PROCESS_EXITED = 3,
    COREWEBVIEW2_PROCESS_FAILED_KIND_UTILITY_PROCESS_EXITED = 4,
    COREWEBVIEW2_PROCESS_FAILED_KIND_SANDBOX_HELPER_PROCESS_EXITED = 5,
    COREWEBVIEW2_PROCESS_FAILED_KIND_GPU_PROCESS_EXITED = 6,
    COREWEBVIEW2_PROCESS_FAILED_KIND_PPAPI_PLUGIN_PROCESS_EXITED = 7,
    COREWEBVIEW2_PROCESS_FAILED_KIND_PPAPI_BROKER_PROCESS_EXITED = 8,
    COREWEBVIEW2_PROCESS_FAILED_KIND_UNKNOWN_PROCESS_EXITED = 9,
};

// Read through get_KeyEventKind; the SYSTEM pair matches Windows' system-key messages, the other
// pair the ordinary key-down and key-up ones.
enum COREWEBVIEW2_KEY_EVENT_KIND : int {
    COREWEBVIEW2_KEY_EVENT_KIND_KEY_DOWN = 0,
    COREWEBVIEW2_KEY_EVENT_KIND_KEY_UP = 1,
    COREWEBVIEW2_KEY_EVENT_KIND_SYSTEM_KEY_DOWN = 2,
    COREWEBVIEW2_KEY_EVENT_KIND_SYSTEM_KEY_UP = 3,
};

// Only named: parameters of slots the shell never calls.
struct COREWEBVIEW2_PHYSICAL_KEY_STATUS;
// An opaque enum declaration is legal only with a fixed underlying type, which is why these carry
// ": int" though no enumerator is given; the slots that take them still get a four-byte parameter
// and keep their signatures.
enum COREWEBVIEW2_WEB_ERROR_STATUS : int;
enum COREWEBVIEW2_CAPTURE_PREVIEW_IMAGE_FORMAT : int;
enum COREWEBVIEW2_CONTEXT_MENU_ITEM_KIND : int;
enum COREWEBVIEW2_DEFAULT_DOWNLOAD_DIALOG_CORNER_ALIGNMENT : int;
enum COREWEBVIEW2_HOST_RESOURCE_ACCESS_KIND : int;

// Declared ahead in one list so that any struct below may name any other in a parameter, whatever
// order the definitions come in, such as ICoreWebView2Settings named by get_Settings before its
// own definition. Those never defined in this file stay incomplete types, usable only through
// pointers, which is all their parameters need.
struct ICoreWebView2;
struct ICoreWebView2AcceleratorKeyPressedEventArgs;
struct ICoreWebView2AcceleratorKeyPressedEventHandler;
struct ICoreWebView2AddScriptToExecuteOnDocumentCreatedCompletedHandler;
struct ICoreWebView2BasicAuthenticationRequestedEventHandler;
struct ICoreWebView2BrowserProcessExitedEventHandler;
struct ICoreWebView2CallDevToolsProtocolMethodCompletedHandler;
struct ICoreWebView2CapturePreviewCompletedHandler;
struct ICoreWebView2Certificate;
struct ICoreWebView2ClientCertificateRequestedEventHandler;
struct ICoreWebView2ContainsFullScreenElementChangedEventHandler;
struct ICoreWebView2ContentLoadingEventArgs;
struct ICoreWebView2ContentLoadingEventHandler;
struct ICoreWebView2ContextMenuItem;
struct ICoreWebView2ContextMenuRequestedEventHandler;
struct ICoreWebView2Controller;
struct ICoreWebView2Controller2;
struct ICoreWebView2ControllerOptions;
struct ICoreWebView2CookieManager;
struct ICoreWebView2CreateCoreWebView2CompositionControllerCompletedHandler;
struct ICoreWebView2CreateCoreWebView2ControllerCompletedHandler;
struct ICoreWebView2CreateCoreWebView2EnvironmentCompletedHandler;
struct ICoreWebView2DOMContentLoadedEventHandler;
struct ICoreWebView2Deferral;
struct ICoreWebView2DevToolsProtocolEventReceiver;
struct ICoreWebView2DocumentTitleChangedEventHandler;
struct ICoreWebView2DownloadStartingEventHandler;
struct ICoreWebView2Environment;
struct ICoreWebView2Environment10;
struct ICoreWebView2Environment2;
struct ICoreWebView2Environment3;
struct ICoreWebView2Environment4;
struct ICoreWebView2Environment5;
struct ICoreWebView2Environment6;
struct ICoreWebView2Environment7;
struct ICoreWebView2Environment8;
struct ICoreWebView2Environment9;
struct ICoreWebView2EnvironmentOptions;
struct ICoreWebView2EnvironmentOptions6;
struct ICoreWebView2ExecuteScriptCompletedHandler;
struct ICoreWebView2FocusChangedEventHandler;
struct ICoreWebView2Frame;
struct ICoreWebView2Frame2;
struct ICoreWebView2FrameContentLoadingEventHandler;
struct ICoreWebView2FrameCreatedEventArgs;
struct ICoreWebView2FrameCreatedEventHandler;
struct ICoreWebView2FrameDOMContentLoadedEventHandler;
struct ICoreWebView2FrameDestroyedEventHandler;
struct ICoreWebView2FrameNameChangedEventHandler;
struct ICoreWebView2FrameNavigationCompletedEventHandler;
struct ICoreWebView2FrameNavigationStartingEventHandler;
struct ICoreWebView2FrameWebMessageReceivedEventHandler;
struct ICoreWebView2HistoryChangedEventHandler;
struct ICoreWebView2IsDefaultDownloadDialogOpenChangedEventHandler;
struct ICoreWebView2IsDocumentPlayingAudioChangedEventHandler;
struct ICoreWebView2IsMutedChangedEventHandler;
struct ICoreWebView2MoveFocusRequestedEventHandler;
struct ICoreWebView2NavigationCompletedEventHandler;
struct ICoreWebView2NavigationStartingEventHandler;
struct ICoreWebView2NewBrowserVersionAvailableEventHandler;
struct ICoreWebView2NewWindowRequestedEventArgs;
struct ICoreWebView2NewWindowRequestedEventHandler;
struct ICoreWebView2PermissionRequestedEventArgs;
struct ICoreWebView2PermissionRequestedEventHandler;
struct ICoreWebView2PointerInfo;
struct ICoreWebView2PrintSettings;
struct ICoreWebView2PrintToPdfCompletedHandler;
struct ICoreWebView2ProcessFailedEventArgs;
struct ICoreWebView2ProcessFailedEventHandler;
struct ICoreWebView2ProcessInfoCollection;
struct ICoreWebView2ProcessInfosChangedEventHandler;
struct ICoreWebView2Profile;
struct ICoreWebView2ScriptDialogOpeningEventHandler;
struct ICoreWebView2ServerCertificateErrorDetectedEventArgs;
struct ICoreWebView2ServerCertificateErrorDetectedEventHandler;
struct ICoreWebView2Settings;
struct ICoreWebView2Settings2;
struct ICoreWebView2Settings3;
struct ICoreWebView2Settings4;
struct ICoreWebView2SourceChangedEventHandler;
struct ICoreWebView2StatusBarTextChangedEventHandler;
struct ICoreWebView2TrySuspendCompletedHandler;
struct ICoreWebView2WebMessageReceivedEventArgs;
struct ICoreWebView2WebMessageReceivedEventHandler;
struct ICoreWebView2WebResourceRequest;
struct ICoreWebView2WebResourceRequestedEventArgs;
struct ICoreWebView2WebResourceRequestedEventHandler;
struct ICoreWebView2WebResourceResponse;
struct ICoreWebView2WebResourceResponseReceivedEventHandler;
struct ICoreWebView2WindowCloseRequestedEventHandler;
struct ICoreWebView2ZoomFactorChangedEventHandler;
struct ICoreWebView2_10;
struct ICoreWebView2_11;
struct ICoreWebView2_12;
struct ICoreWebView2_13;
struct ICoreWebView2_14;
struct ICoreWebView2_2;
struct ICoreWebView2_3;
struct ICoreWebView2_4;
struct ICoreWebView2_5;
struct ICoreWebView2_6;
struct ICoreWebView2_7;
struct ICoreWebView2_8;
struct ICoreWebView2_9;

// The root of the environment chain. Its own slots start at 3 because QueryInterface, AddRef and
// Release take 0 to 2 in every COM vtable.
struct ICoreWebView2Environment : IUnknown {
    // Each interface carries its identifier as a static member fixed at compile time, so the type
    // alone names what to ask QueryInterface for.
    static constexpr IID iid = iid_of("B96D755E-0319-4E92-A296-23436F46A1FC");
    // Returns at once; the controller arrives later through the handler's Invoke, slot 3, together
    // with the creation's HRESULT.
    virtual HRESULT STDMETHODCALLTYPE CreateCoreWebView2Controller(
        HWND parentWindow,
        ICoreWebView2CreateCoreWebView2ControllerCompletedHandler* handler) = 0;  // 3
    virtual HRESULT STDMETHODCALLTYPE CreateWebResourceResponse(
        IStream* content, int statusCode, LPCWSTR reasonPhrase, LPCWSTR headers,
        ICoreWebView2WebResourceResponse** response) = 0;                                 // 4
    // Strings handed out through an LPWSTR out-parameter follow COM's rule: the callee allocates
    // and the caller frees with CoTaskMemFree, as on_new_window does for the URI it reads.
    virtual HRESULT STDMETHODCALLTYPE get_BrowserVersionString(LPWSTR* versionInfo) = 0;  // 5
    virtual HRESULT STDMETHODCALLTYPE add_NewBrowserVersionAvailable(
        ICoreWebView2NewBrowserVersionAvailableEventHandler* eventHandler,
        EventRegistrationToken* token) = 0;  // 6
    virtual HRESULT STDMETHODCALLTYPE
    remove_NewBrowserVersionAvailable(EventRegistrationToken token) = 0;  // 7
};

// With single inheritance a derived vtable is the base's followed by the new methods in
// declaration order: Environment ends at slot 7, so CreateWebResourceRequest lands at 8, and every
// numbered interface below continues its base the same way.
struct ICoreWebView2Environment2 : ICoreWebView2Environment {
    static constexpr IID iid = iid_of("41F3632B-5EF4-404F-AD82-2D606C5A9A21");
    virtual HRESULT STDMETHODCALLTYPE
    CreateWebResourceRequest(LPCWSTR uri, LPCWSTR Method, IStream* postData, LPCWSTR Headers,
                             ICoreWebView2WebResourceRequest** value) = 0;  // 8
};

struct ICoreWebView2Environment3 : ICoreWebView2Environment2 {
    static constexpr IID iid = iid_of("80A22AE3-BE7C-4CE2-AFE1-5A50056CDEEB");
    // Begins at 9 because Environment2 ended at 8; one declaration missing or added anywhere above
    // would shift every later slot by one and send calls to the wrong method.
    virtual HRESULT STDMETHODCALLTYPE CreateCoreWebView2CompositionController(
        HWND ParentWindow,
        ICoreWebView2CreateCoreWebView2CompositionControllerCompletedHandler* handler) = 0;  // 9
    virtual HRESULT STDMETHODCALLTYPE
    CreateCoreWebView2PointerInfo(ICoreWebView2PointerInfo** value) = 0;  // 10
};

struct ICoreWebView2Environment4 : ICoreWebView2Environment3 {
    static constexpr IID iid = iid_of("20944379-6DCF-41D6-A0A0-ABC0FC50DE0D");
    virtual HRESULT STDMETHODCALLTYPE GetAutomationProviderForWindow(HWND hwnd,
                                                                     IUnknown** value) = 0;  // 11
};

struct ICoreWebView2Environment5 : ICoreWebView2Environment4 {
    static constexpr IID iid = iid_of("319E423D-E0D7-4B8D-9254-AE9475DE9B17");
    virtual HRESULT STDMETHODCALLTYPE
    add_BrowserProcessExited(ICoreWebView2BrowserProcessExitedEventHandler* eventHandler,
                             EventRegistrationToken* token) = 0;  // 12
    virtual HRESULT STDMETHODCALLTYPE
    remove_BrowserProcessExited(EventRegistrationToken token) = 0;  // 13
};

struct ICoreWebView2Environment6 : ICoreWebView2Environment5 {
    static constexpr IID iid = iid_of("E59EE362-ACBD-4857-9A8E-D3644D9459A9");
    virtual HRESULT STDMETHODCALLTYPE
    CreatePrintSettings(ICoreWebView2PrintSettings** value) = 0;  // 14
};

// These versions add a slot or a few each, but all must be present: Environment10's methods sit at
// 20 and 21 only because slots 8 to 19 are declared before them.
struct ICoreWebView2Environment7 : ICoreWebView2Environment6 {
    static constexpr IID iid = iid_of("43C22296-3BBD-43A4-9C00-5C0DF6DD29A2");
    virtual HRESULT STDMETHODCALLTYPE get_UserDataFolder(LPWSTR* value) = 0;  // 15
};

struct ICoreWebView2Environment8 : ICoreWebView2Environment7 {
    static constexpr IID iid = iid_of("D6EB91DD-C3D2-45E5-BD29-6DC2BC4DE9CF");
    virtual HRESULT STDMETHODCALLTYPE
    add_ProcessInfosChanged(ICoreWebView2ProcessInfosChangedEventHandler* eventHandler,
                            EventRegistrationToken* token) = 0;  // 16
    virtual HRESULT STDMETHODCALLTYPE
    remove_ProcessInfosChanged(EventRegistrationToken token) = 0;  // 17
    virtual HRESULT STDMETHODCALLTYPE
    GetProcessInfos(ICoreWebView2ProcessInfoCollection** value) = 0;  // 18
};

struct ICoreWebView2Environment9 : ICoreWebView2Environment8 {
    static constexpr IID iid = iid_of("F06F41BF-4B5A-49D8-B9F6-FA16CD29F274");
    virtual HRESULT STDMETHODCALLTYPE CreateContextMenuItem(
        LPCWSTR Label, IStream* iconStream, COREWEBVIEW2_CONTEXT_MENU_ITEM_KIND Kind,
        ICoreWebView2ContextMenuItem** value) = 0;  // 19
};

// Declared up to CreateCoreWebView2ControllerWithOptions, the last slot the shell calls.
struct ICoreWebView2Environment10 : ICoreWebView2Environment9 {
    static constexpr IID iid = iid_of("EE0EB9DF-6F12-46CE-B53F-3F47B9C928E0");
    virtual HRESULT STDMETHODCALLTYPE
    CreateCoreWebView2ControllerOptions(ICoreWebView2ControllerOptions** value) = 0;  // 20
    // Takes an options object such as the one slot 20 returns, and reports the controller through
    // the same completed-handler type as CreateCoreWebView2Controller at slot 3.
    virtual HRESULT STDMETHODCALLTYPE CreateCoreWebView2ControllerWithOptions(
        HWND ParentWindow, ICoreWebView2ControllerOptions* options,
        ICoreWebView2CreateCoreWebView2ControllerCompletedHandler* handler) = 0;  // 21
};

// Implemented by the shell (the runtime only reads it): every slot, and IUnknown as its base.
struct ICoreWebView2EnvironmentOptions : IUnknown {
    static constexpr IID iid = iid_of("2FDE08A8-1E9A-4766-8C05-95A9CEB9D1C5");
    // Here the direction is reversed: the runtime calls into the shell's object, finding each
    // getter and putter by the position it has in the vtable the shell's class builds from this
    // declaration, so a misplaced entry would have the runtime call the wrong method of the shell.
    virtual HRESULT STDMETHODCALLTYPE get_AdditionalBrowserArguments(LPWSTR* value) = 0;      // 3
    virtual HRESULT STDMETHODCALLTYPE put_AdditionalBrowserArguments(LPCWSTR value) = 0;      // 4
    virtual HRESULT STDMETHODCALLTYPE get_Language(LPWSTR* value) = 0;                        // 5
    virtual HRESULT STDMETHODCALLTYPE put_Language(LPCWSTR value) = 0;                        // 6
    virtual HRESULT STDMETHODCALLTYPE get_TargetCompatibleBrowserVersion(LPWSTR* value) = 0;  // 7
    virtual HRESULT STDMETHODCALLTYPE put_TargetCompatibleBrowserVersion(LPCWSTR value) = 0;  // 8
    virtual HRESULT STDMETHODCALLTYPE
    get_AllowSingleSignOnUsingOSPrimaryAccount(BOOL* allow) = 0;  // 9
    virtual HRESULT STDMETHODCALLTYPE
    put_AllowSingleSignOnUsingOSPrimaryAccount(BOOL allow) = 0;  // 10
};

// Implemented by the shell too; like every numbered options interface it extends IUnknown alone.
struct ICoreWebView2EnvironmentOptions6 : IUnknown {
    // Options6 extends IUnknown directly, so its slots restart at 3. A class implementing both
    // options interfaces has two vtables, and its QueryInterface must return the Options6
    // sub-object's address for this iid, not the first base's.
    static constexpr IID iid = iid_of("57D29CC3-C84F-42A0-B0E2-EFFBD5E179DE");
    virtual HRESULT STDMETHODCALLTYPE get_AreBrowserExtensionsEnabled(BOOL* value) = 0;  // 3
    virtual HRESULT STDMETHODCALLTYPE put_AreBrowserExtensionsEnabled(BOOL value) = 0;   // 4
};

// Declared up to put_IsInPrivateModeEnabled.
struct ICoreWebView2ControllerOptions : IUnknown {
    // Returned by the environment's slot 20 rather than implemented by the shell; the profile name
    // and InPrivate pairs take slots 3 to 6.
    static constexpr IID iid = iid_of("12AAE616-8CCB-44EC-BCB3-EB1831881635");
    virtual HRESULT STDMETHODCALLTYPE get_ProfileName(LPWSTR* value) = 0;           // 3
    virtual HRESULT STDMETHODCALLTYPE put_ProfileName(LPCWSTR value) = 0;           // 4
    virtual HRESULT STDMETHODCALLTYPE get_IsInPrivateModeEnabled(BOOL* value) = 0;  // 5
    virtual HRESULT STDMETHODCALLTYPE put_IsInPrivateModeEnabled(BOOL value) = 0;   // 6
};

// Hosts the web view inside a parent HWND; CreateCoreWebView2Controller's completed handler
// receives it, and the web view itself is reached through get_CoreWebView2 at slot 25.
struct ICoreWebView2Controller : IUnknown {
    static constexpr IID iid = iid_of("4D00C0D1-9434-4EB6-8078-8697A560334F");
    virtual HRESULT STDMETHODCALLTYPE get_IsVisible(BOOL* isVisible) = 0;      // 3
    virtual HRESULT STDMETHODCALLTYPE put_IsVisible(BOOL isVisible) = 0;       // 4
    virtual HRESULT STDMETHODCALLTYPE get_Bounds(RECT* bounds) = 0;            // 5
    // RECT here, like double and COREWEBVIEW2_COLOR elsewhere, goes by value, so its size and
    // layout are part of the slot's signature as much as its position is.
    virtual HRESULT STDMETHODCALLTYPE put_Bounds(RECT bounds) = 0;             // 6
    virtual HRESULT STDMETHODCALLTYPE get_ZoomFactor(double* zoomFactor) = 0;  // 7
    virtual HRESULT STDMETHODCALLTYPE put_ZoomFactor(double zoomFactor) = 0;   // 8
    virtual HRESULT STDMETHODCALLTYPE
    add_ZoomFactorChanged(ICoreWebView2ZoomFactorChangedEventHandler* eventHandler,
                          EventRegistrationToken* token) = 0;  // 9
    virtual HRESULT STDMETHODCALLTYPE
    remove_ZoomFactorChanged(EventRegistrationToken token) = 0;  // 10
    // Sets bounds and zoom together in one call rather than through the two separate putters at 6
    // and 8.
    virtual HRESULT STDMETHODCALLTYPE SetBoundsAndZoomFactor(RECT bounds,
                                                             double zoomFactor) = 0;         // 11
    virtual HRESULT STDMETHODCALLTYPE MoveFocus(COREWEBVIEW2_MOVE_FOCUS_REASON reason) = 0;  // 12
    virtual HRESULT STDMETHODCALLTYPE
    add_MoveFocusRequested(ICoreWebView2MoveFocusRequestedEventHandler* eventHandler,
                           EventRegistrationToken* token) = 0;  // 13
    virtual HRESULT STDMETHODCALLTYPE
    remove_MoveFocusRequested(EventRegistrationToken token) = 0;  // 14
    virtual HRESULT STDMETHODCALLTYPE
    add_GotFocus(ICoreWebView2FocusChangedEventHandler* eventHandler,
                 EventRegistrationToken* token) = 0;                                      // 15
    virtual HRESULT STDMETHODCALLTYPE remove_GotFocus(EventRegistrationToken token) = 0;  // 16
    virtual HRESULT STDMETHODCALLTYPE
    add_LostFocus(ICoreWebView2FocusChangedEventHandler* eventHandler,
                  EventRegistrationToken* token) = 0;                                      // 17
    virtual HRESULT STDMETHODCALLTYPE remove_LostFocus(EventRegistrationToken token) = 0;  // 18
    virtual HRESULT STDMETHODCALLTYPE
    add_AcceleratorKeyPressed(ICoreWebView2AcceleratorKeyPressedEventHandler* eventHandler,
                              EventRegistrationToken* token) = 0;  // 19
    virtual HRESULT STDMETHODCALLTYPE
    remove_AcceleratorKeyPressed(EventRegistrationToken token) = 0;                        // 20
    virtual HRESULT STDMETHODCALLTYPE get_ParentWindow(HWND* parentWindow) = 0;            // 21
    virtual HRESULT STDMETHODCALLTYPE put_ParentWindow(HWND parentWindow) = 0;             // 22
    virtual HRESULT STDMETHODCALLTYPE NotifyParentWindowPositionChanged() = 0;             // 23
    virtual HRESULT STDMETHODCALLTYPE Close() = 0;                                         // 24
    // Like every COM getter that hands out an interface, it gives the caller a reference the
    // caller owns and must Release.
    virtual HRESULT STDMETHODCALLTYPE get_CoreWebView2(ICoreWebView2** coreWebView2) = 0;  // 25
};

// Declared up to put_DefaultBackgroundColor.
struct ICoreWebView2Controller2 : ICoreWebView2Controller {
    // Continues at 26 after Controller's last slot, 25; the colour goes by value as four bytes.
    static constexpr IID iid = iid_of("C979903E-D4CA-4228-92EB-47EE3FA96EAB");
    virtual HRESULT STDMETHODCALLTYPE
    get_DefaultBackgroundColor(COREWEBVIEW2_COLOR* value) = 0;  // 26
    virtual HRESULT STDMETHODCALLTYPE
    put_DefaultBackgroundColor(COREWEBVIEW2_COLOR value) = 0;  // 27
};

// The web view proper, slots 3 to 60; ICoreWebView2_2 through ICoreWebView2_14 each extend the one
// before.
struct ICoreWebView2 : IUnknown {
    static constexpr IID iid = iid_of("76ECEACB-0462-4D94-AC83-423A6793775E");
    // The object returned is the base ICoreWebView2Settings; the user agent (Settings2) and
    // autofill (Settings4) properties need a QueryInterface for those versions.
    virtual HRESULT STDMETHODCALLTYPE get_Settings(ICoreWebView2Settings** settings) = 0;  // 3
    virtual HRESULT STDMETHODCALLTYPE get_Source(LPWSTR* uri) = 0;                         // 4
    virtual HRESULT STDMETHODCALLTYPE Navigate(LPCWSTR uri) = 0;                           // 5
    virtual HRESULT STDMETHODCALLTYPE NavigateToString(LPCWSTR htmlContent) = 0;           // 6
    virtual HRESULT STDMETHODCALLTYPE
    add_NavigationStarting(ICoreWebView2NavigationStartingEventHandler* eventHandler,
                           EventRegistrationToken* token) = 0;  // 7
    virtual HRESULT STDMETHODCALLTYPE
    remove_NavigationStarting(EventRegistrationToken token) = 0;  // 8
    virtual HRESULT STDMETHODCALLTYPE
    add_ContentLoading(ICoreWebView2ContentLoadingEventHandler* eventHandler,
                       EventRegistrationToken* token) = 0;  // 9
    virtual HRESULT STDMETHODCALLTYPE
    remove_ContentLoading(EventRegistrationToken token) = 0;  // 10
    virtual HRESULT STDMETHODCALLTYPE
    add_SourceChanged(ICoreWebView2SourceChangedEventHandler* eventHandler,
                      EventRegistrationToken* token) = 0;                                      // 11
    virtual HRESULT STDMETHODCALLTYPE remove_SourceChanged(EventRegistrationToken token) = 0;  // 12
    virtual HRESULT STDMETHODCALLTYPE
    add_HistoryChanged(ICoreWebView2HistoryChangedEventHandler* eventHandler,
                       EventRegistrationToken* token) = 0;  // 13
    virtual HRESULT STDMETHODCALLTYPE
    remove_HistoryChanged(EventRegistrationToken token) = 0;  // 14
    virtual HRESULT STDMETHODCALLTYPE
    add_NavigationCompleted(ICoreWebView2NavigationCompletedEventHandler* eventHandler,
                            EventRegistrationToken* token) = 0;  // 15
    virtual HRESULT STDMETHODCALLTYPE
    remove_NavigationCompleted(EventRegistrationToken token) = 0;  // 16
    // The frame navigation events take the same handler types as the top-level events at 7 and 15;
    // only the slot differs.
    virtual HRESULT STDMETHODCALLTYPE
    add_FrameNavigationStarting(ICoreWebView2NavigationStartingEventHandler* eventHandler,
                                EventRegistrationToken* token) = 0;  // 17
    virtual HRESULT STDMETHODCALLTYPE
    remove_FrameNavigationStarting(EventRegistrationToken token) = 0;  // 18
    virtual HRESULT STDMETHODCALLTYPE
    add_FrameNavigationCompleted(ICoreWebView2NavigationCompletedEventHandler* eventHandler,
                                 EventRegistrationToken* token) = 0;  // 19
    virtual HRESULT STDMETHODCALLTYPE
    remove_FrameNavigationCompleted(EventRegistrationToken token) = 0;  // 20
    virtual HRESULT STDMETHODCALLTYPE
    add_ScriptDialogOpening(ICoreWebView2ScriptDialogOpeningEventHandler* eventHandler,
                            EventRegistrationToken* token) = 0;  // 21
    virtual HRESULT STDMETHODCALLTYPE
    remove_ScriptDialogOpening(EventRegistrationToken token) = 0;  // 22
    // apply_web_view_policies registers on_permission through this slot.
    virtual HRESULT STDMETHODCALLTYPE
    add_PermissionRequested(ICoreWebView2PermissionRequestedEventHandler* eventHandler,
                            EventRegistrationToken* token) = 0;  // 23
    virtual HRESULT STDMETHODCALLTYPE
    remove_PermissionRequested(EventRegistrationToken token) = 0;  // 24
    virtual HRESULT STDMETHODCALLTYPE
    add_ProcessFailed(ICoreWebView2ProcessFailedEventHandler* eventHandler,
                      EventRegistrationToken* token) = 0;                                      // 25
    virtual HRESULT STDMETHODCALLTYPE remove_ProcessFailed(EventRegistrationToken token) = 0;  // 26
    virtual HRESULT STDMETHODCALLTYPE AddScriptToExecuteOnDocumentCreated(
        LPCWSTR javaScript,
        ICoreWebView2AddScriptToExecuteOnDocumentCreatedCompletedHandler* handler) = 0;        // 27
    virtual HRESULT STDMETHODCALLTYPE RemoveScriptToExecuteOnDocumentCreated(LPCWSTR id) = 0;  // 28
    virtual HRESULT STDMETHODCALLTYPE ExecuteScript(
        LPCWSTR javaScript, ICoreWebView2ExecuteScriptCompletedHandler* handler) = 0;  // 29
    virtual HRESULT STDMETHODCALLTYPE
    CapturePreview(COREWEBVIEW2_CAPTURE_PREVIEW_IMAGE_FORMAT imageFormat, IStream* imageStream,
                   ICoreWebView2CapturePreviewCompletedHandler* handler) = 0;                  // 30
    virtual HRESULT STDMETHODCALLTYPE Reload() = 0;                                            // 31
    virtual HRESULT STDMETHODCALLTYPE PostWebMessageAsJson(LPCWSTR webMessageAsJson) = 0;      // 32
    virtual HRESULT STDMETHODCALLTYPE PostWebMessageAsString(LPCWSTR webMessageAsString) = 0;  // 33
    virtual HRESULT STDMETHODCALLTYPE
    add_WebMessageReceived(ICoreWebView2WebMessageReceivedEventHandler* handler,
                           EventRegistrationToken* token) = 0;  // 34
    virtual HRESULT STDMETHODCALLTYPE
    remove_WebMessageReceived(EventRegistrationToken token) = 0;  // 35
    virtual HRESULT STDMETHODCALLTYPE CallDevToolsProtocolMethod(
        LPCWSTR methodName, LPCWSTR parametersAsJson,
        ICoreWebView2CallDevToolsProtocolMethodCompletedHandler* handler) = 0;   // 36
    virtual HRESULT STDMETHODCALLTYPE get_BrowserProcessId(UINT32* value) = 0;   // 37
    virtual HRESULT STDMETHODCALLTYPE get_CanGoBack(BOOL* canGoBack) = 0;        // 38
    virtual HRESULT STDMETHODCALLTYPE get_CanGoForward(BOOL* canGoForward) = 0;  // 39
    virtual HRESULT STDMETHODCALLTYPE GoBack() = 0;                              // 40
    virtual HRESULT STDMETHODCALLTYPE GoForward() = 0;                           // 41
    virtual HRESULT STDMETHODCALLTYPE GetDevToolsProtocolEventReceiver(
        LPCWSTR eventName, ICoreWebView2DevToolsProtocolEventReceiver** receiver) = 0;  // 42
    virtual HRESULT STDMETHODCALLTYPE Stop() = 0;                                       // 43
    // apply_web_view_policies registers on_new_window through this slot, 44.
    virtual HRESULT STDMETHODCALLTYPE
    add_NewWindowRequested(ICoreWebView2NewWindowRequestedEventHandler* eventHandler,
                           EventRegistrationToken* token) = 0;  // 44
    virtual HRESULT STDMETHODCALLTYPE
    remove_NewWindowRequested(EventRegistrationToken token) = 0;  // 45
    virtual HRESULT STDMETHODCALLTYPE
    add_DocumentTitleChanged(ICoreWebView2DocumentTitleChangedEventHandler* eventHandler,
                             EventRegistrationToken* token) = 0;  // 46
    virtual HRESULT STDMETHODCALLTYPE
    remove_DocumentTitleChanged(EventRegistrationToken token) = 0;           // 47
    virtual HRESULT STDMETHODCALLTYPE get_DocumentTitle(LPWSTR* title) = 0;  // 48
    // The object is passed as a VARIANT pointer, an Automation type that oaidl.h supplies.
    virtual HRESULT STDMETHODCALLTYPE AddHostObjectToScript(LPCWSTR name,
                                                            VARIANT* object) = 0;    // 49
    virtual HRESULT STDMETHODCALLTYPE RemoveHostObjectFromScript(LPCWSTR name) = 0;  // 50
    virtual HRESULT STDMETHODCALLTYPE OpenDevToolsWindow() = 0;                      // 51
    virtual HRESULT STDMETHODCALLTYPE add_ContainsFullScreenElementChanged(
        ICoreWebView2ContainsFullScreenElementChangedEventHandler* eventHandler,
        EventRegistrationToken* token) = 0;  // 52
    virtual HRESULT STDMETHODCALLTYPE
    remove_ContainsFullScreenElementChanged(EventRegistrationToken token) = 0;  // 53
    virtual HRESULT STDMETHODCALLTYPE
    get_ContainsFullScreenElement(BOOL* containsFullScreenElement) = 0;  // 54
    virtual HRESULT STDMETHODCALLTYPE
    add_WebResourceRequested(ICoreWebView2WebResourceRequestedEventHandler* eventHandler,
                             EventRegistrationToken* token) = 0;  // 55
    virtual HRESULT STDMETHODCALLTYPE
    remove_WebResourceRequested(EventRegistrationToken token) = 0;  // 56
    // Filters decide which requests raise WebResourceRequested at slot 55; the context narrows a
    // filter to one kind of resource, ALL matching every kind.
    virtual HRESULT STDMETHODCALLTYPE AddWebResourceRequestedFilter(
        LPCWSTR uri, COREWEBVIEW2_WEB_RESOURCE_CONTEXT resourceContext) = 0;  // 57
    virtual HRESULT STDMETHODCALLTYPE RemoveWebResourceRequestedFilter(
        LPCWSTR uri, COREWEBVIEW2_WEB_RESOURCE_CONTEXT resourceContext) = 0;  // 58
    virtual HRESULT STDMETHODCALLTYPE
    add_WindowCloseRequested(ICoreWebView2WindowCloseRequestedEventHandler* eventHandler,
                             EventRegistrationToken* token) = 0;  // 59
    virtual HRESULT STDMETHODCALLTYPE
    remove_WindowCloseRequested(EventRegistrationToken token) = 0;  // 60
};

// The first numbered web view version; its slots begin at 61, right after the base's 60.
struct ICoreWebView2_2 : ICoreWebView2 {
    static constexpr IID iid = iid_of("9E8F0CF8-E670-4B5E-B2BC-73E061E3184C");
    virtual HRESULT STDMETHODCALLTYPE add_WebResourceResponseReceived(
        ICoreWebView2WebResourceResponseReceivedEventHandler* eventHandler,
        EventRegistrationToken* token) = 0;  // 61
    virtual HRESULT STDMETHODCALLTYPE
    remove_WebResourceResponseReceived(EventRegistrationToken token) = 0;  // 62
    virtual HRESULT STDMETHODCALLTYPE
    NavigateWithWebResourceRequest(ICoreWebView2WebResourceRequest* request) = 0;  // 63
    virtual HRESULT STDMETHODCALLTYPE
    add_DOMContentLoaded(ICoreWebView2DOMContentLoadedEventHandler* eventHandler,
                         EventRegistrationToken* token) = 0;  // 64
    virtual HRESULT STDMETHODCALLTYPE
    remove_DOMContentLoaded(EventRegistrationToken token) = 0;  // 65
    virtual HRESULT STDMETHODCALLTYPE
    get_CookieManager(ICoreWebView2CookieManager** cookieManager) = 0;  // 66
    // Hands back the base environment interface; a later environment version is reached from it by
    // QueryInterface.
    virtual HRESULT STDMETHODCALLTYPE
    get_Environment(ICoreWebView2Environment** environment) = 0;  // 67
};

struct ICoreWebView2_3 : ICoreWebView2_2 {
    static constexpr IID iid = iid_of("A0D6DF20-3B92-416D-AA0C-437A9C727857");
    virtual HRESULT STDMETHODCALLTYPE
    TrySuspend(ICoreWebView2TrySuspendCompletedHandler* handler) = 0;          // 68
    virtual HRESULT STDMETHODCALLTYPE Resume() = 0;                            // 69
    virtual HRESULT STDMETHODCALLTYPE get_IsSuspended(BOOL* isSuspended) = 0;  // 70
    // The access kind is declared only by name, so the slot keeps its place but no named value for
    // it exists here.
    virtual HRESULT STDMETHODCALLTYPE
    SetVirtualHostNameToFolderMapping(LPCWSTR hostName, LPCWSTR folderPath,
                                      COREWEBVIEW2_HOST_RESOURCE_ACCESS_KIND accessKind) = 0;  // 71
    virtual HRESULT STDMETHODCALLTYPE
    ClearVirtualHostNameToFolderMapping(LPCWSTR hostName) = 0;  // 72
};

struct ICoreWebView2_4 : ICoreWebView2_3 {
    static constexpr IID iid = iid_of("20D02D59-6DF2-42DC-BD06-F98A694B1302");
    virtual HRESULT STDMETHODCALLTYPE
    add_FrameCreated(ICoreWebView2FrameCreatedEventHandler* eventHandler,
                     EventRegistrationToken* token) = 0;                                      // 73
    virtual HRESULT STDMETHODCALLTYPE remove_FrameCreated(EventRegistrationToken token) = 0;  // 74
    virtual HRESULT STDMETHODCALLTYPE
    add_DownloadStarting(ICoreWebView2DownloadStartingEventHandler* eventHandler,
                         EventRegistrationToken* token) = 0;  // 75
    virtual HRESULT STDMETHODCALLTYPE
    remove_DownloadStarting(EventRegistrationToken token) = 0;  // 76
};

// Versions 5 to 13 are declared in full so that the slot numbers add up to ICoreWebView2_14's one
// method.
struct ICoreWebView2_5 : ICoreWebView2_4 {
    static constexpr IID iid = iid_of("BEDB11B8-D63C-11EB-B8BC-0242AC130003");
    virtual HRESULT STDMETHODCALLTYPE add_ClientCertificateRequested(
        ICoreWebView2ClientCertificateRequestedEventHandler* eventHandler,
        EventRegistrationToken* token) = 0;  // 77
    virtual HRESULT STDMETHODCALLTYPE
    remove_ClientCertificateRequested(EventRegistrationToken token) = 0;  // 78
};

struct ICoreWebView2_6 : ICoreWebView2_5 {
    static constexpr IID iid = iid_of("499AADAC-D92C-4589-8A75-111BFC167795");
    virtual HRESULT STDMETHODCALLTYPE OpenTaskManagerWindow() = 0;  // 79
};

struct ICoreWebView2_7 : ICoreWebView2_6 {
    static constexpr IID iid = iid_of("79C24D83-09A3-45AE-9418-487F32A58740");
    virtual HRESULT STDMETHODCALLTYPE
    PrintToPdf(LPCWSTR ResultFilePath, ICoreWebView2PrintSettings* printSettings,
               ICoreWebView2PrintToPdfCompletedHandler* handler) = 0;  // 80
};

struct ICoreWebView2_8 : ICoreWebView2_7 {
    static constexpr IID iid = iid_of("E9632730-6E1E-43AB-B7B8-7B2C9E62E094");
    virtual HRESULT STDMETHODCALLTYPE
    add_IsMutedChanged(ICoreWebView2IsMutedChangedEventHandler* eventHandler,
                       EventRegistrationToken* token) = 0;  // 81
    virtual HRESULT STDMETHODCALLTYPE
    remove_IsMutedChanged(EventRegistrationToken token) = 0;         // 82
    virtual HRESULT STDMETHODCALLTYPE get_IsMuted(BOOL* value) = 0;  // 83
    virtual HRESULT STDMETHODCALLTYPE put_IsMuted(BOOL value) = 0;   // 84
    virtual HRESULT STDMETHODCALLTYPE add_IsDocumentPlayingAudioChanged(
        ICoreWebView2IsDocumentPlayingAudioChangedEventHandler* eventHandler,
        EventRegistrationToken* token) = 0;  // 85
    virtual HRESULT STDMETHODCALLTYPE
    remove_IsDocumentPlayingAudioChanged(EventRegistrationToken token) = 0;         // 86
    virtual HRESULT STDMETHODCALLTYPE get_IsDocumentPlayingAudio(BOOL* value) = 0;  // 87
};

struct ICoreWebView2_9 : ICoreWebView2_8 {
    static constexpr IID iid = iid_of("4D7B2EAB-9FDC-468D-B998-A9260B5ED651");
    virtual HRESULT STDMETHODCALLTYPE add_IsDefaultDownloadDialogOpenChanged(
        ICoreWebView2IsDefaultDownloadDialogOpenChangedEventHandler* handler,
        EventRegistrationToken* token) = 0;  // 88
    virtual HRESULT STDMETHODCALLTYPE
    remove_IsDefaultDownloadDialogOpenChanged(EventRegistrationToken token) = 0;         // 89
    virtual HRESULT STDMETHODCALLTYPE get_IsDefaultDownloadDialogOpen(BOOL* value) = 0;  // 90
    virtual HRESULT STDMETHODCALLTYPE OpenDefaultDownloadDialog() = 0;                   // 91
    virtual HRESULT STDMETHODCALLTYPE CloseDefaultDownloadDialog() = 0;                  // 92
    virtual HRESULT STDMETHODCALLTYPE get_DefaultDownloadDialogCornerAlignment(
        COREWEBVIEW2_DEFAULT_DOWNLOAD_DIALOG_CORNER_ALIGNMENT* value) = 0;  // 93
    virtual HRESULT STDMETHODCALLTYPE put_DefaultDownloadDialogCornerAlignment(
        COREWEBVIEW2_DEFAULT_DOWNLOAD_DIALOG_CORNER_ALIGNMENT value) = 0;                 // 94
    virtual HRESULT STDMETHODCALLTYPE get_DefaultDownloadDialogMargin(POINT* value) = 0;  // 95
    virtual HRESULT STDMETHODCALLTYPE put_DefaultDownloadDialogMargin(POINT value) = 0;   // 96
};

struct ICoreWebView2_10 : ICoreWebView2_9 {
    static constexpr IID iid = iid_of("B1690564-6F5A-4983-8E48-31D1143FECDB");
    virtual HRESULT STDMETHODCALLTYPE add_BasicAuthenticationRequested(
        ICoreWebView2BasicAuthenticationRequestedEventHandler* eventHandler,
        EventRegistrationToken* token) = 0;  // 97
    virtual HRESULT STDMETHODCALLTYPE
    remove_BasicAuthenticationRequested(EventRegistrationToken token) = 0;  // 98
};

struct ICoreWebView2_11 : ICoreWebView2_10 {
    static constexpr IID iid = iid_of("0BE78E56-C193-4051-B943-23B460C08BDB");
    virtual HRESULT STDMETHODCALLTYPE CallDevToolsProtocolMethodForSession(
        LPCWSTR sessionId, LPCWSTR methodName, LPCWSTR parametersAsJson,
        ICoreWebView2CallDevToolsProtocolMethodCompletedHandler* handler) = 0;  // 99
    virtual HRESULT STDMETHODCALLTYPE
    add_ContextMenuRequested(ICoreWebView2ContextMenuRequestedEventHandler* eventHandler,
                             EventRegistrationToken* token) = 0;  // 100
    virtual HRESULT STDMETHODCALLTYPE
    remove_ContextMenuRequested(EventRegistrationToken token) = 0;  // 101
};

struct ICoreWebView2_12 : ICoreWebView2_11 {
    static constexpr IID iid = iid_of("35D69927-BCFA-4566-9349-6B3E0D154CAC");
    virtual HRESULT STDMETHODCALLTYPE
    add_StatusBarTextChanged(ICoreWebView2StatusBarTextChangedEventHandler* eventHandler,
                             EventRegistrationToken* token) = 0;  // 102
    virtual HRESULT STDMETHODCALLTYPE
    remove_StatusBarTextChanged(EventRegistrationToken token) = 0;           // 103
    virtual HRESULT STDMETHODCALLTYPE get_StatusBarText(LPWSTR* value) = 0;  // 104
};

struct ICoreWebView2_13 : ICoreWebView2_12 {
    static constexpr IID iid = iid_of("F75F09A8-667E-4983-88D6-C8773F315E84");
    // Ends the chain at 105, so ICoreWebView2_14's first method is 106.
    virtual HRESULT STDMETHODCALLTYPE get_Profile(ICoreWebView2Profile** value) = 0;  // 105
};

// Declared up to add_ServerCertificateErrorDetected.
struct ICoreWebView2_14 : ICoreWebView2_13 {
    // apply_web_view_policies reaches slot 106 only when a QueryInterface for this iid succeeds,
    // and there registers on_certificate_error.
    static constexpr IID iid = iid_of("6DAA4F10-4A90-4753-8898-77C5DF534165");
    virtual HRESULT STDMETHODCALLTYPE add_ServerCertificateErrorDetected(
        ICoreWebView2ServerCertificateErrorDetectedEventHandler* eventHandler,
        EventRegistrationToken* token) = 0;  // 106
};

// Page settings as getter and putter pairs, getter first, from slot 3 to 20.
struct ICoreWebView2Settings : IUnknown {
    static constexpr IID iid = iid_of("E562E4F0-D7FA-43AC-8D71-C05150499F00");
    virtual HRESULT STDMETHODCALLTYPE get_IsScriptEnabled(BOOL* isScriptEnabled) = 0;          // 3
    virtual HRESULT STDMETHODCALLTYPE put_IsScriptEnabled(BOOL isScriptEnabled) = 0;           // 4
    virtual HRESULT STDMETHODCALLTYPE get_IsWebMessageEnabled(BOOL* isWebMessageEnabled) = 0;  // 5
    virtual HRESULT STDMETHODCALLTYPE put_IsWebMessageEnabled(BOOL isWebMessageEnabled) = 0;   // 6
    virtual HRESULT STDMETHODCALLTYPE
    get_AreDefaultScriptDialogsEnabled(BOOL* areDefaultScriptDialogsEnabled) = 0;  // 7
    virtual HRESULT STDMETHODCALLTYPE
    put_AreDefaultScriptDialogsEnabled(BOOL areDefaultScriptDialogsEnabled) = 0;             // 8
    virtual HRESULT STDMETHODCALLTYPE get_IsStatusBarEnabled(BOOL* isStatusBarEnabled) = 0;  // 9
    virtual HRESULT STDMETHODCALLTYPE put_IsStatusBarEnabled(BOOL isStatusBarEnabled) = 0;   // 10
    virtual HRESULT STDMETHODCALLTYPE get_AreDevToolsEnabled(BOOL* areDevToolsEnabled) = 0;  // 11
    virtual HRESULT STDMETHODCALLTYPE put_AreDevToolsEnabled(BOOL areDevToolsEnabled) = 0;   // 12
    virtual HRESULT STDMETHODCALLTYPE get_AreDefaultContextMenusEnabled(BOOL* enabled) = 0;  // 13
    virtual HRESULT STDMETHODCALLTYPE put_AreDefaultContextMenusEnabled(BOOL enabled) = 0;   // 14
    virtual HRESULT STDMETHODCALLTYPE get_AreHostObjectsAllowed(BOOL* allowed) = 0;          // 15
    virtual HRESULT STDMETHODCALLTYPE put_AreHostObjectsAllowed(BOOL allowed) = 0;           // 16
    virtual HRESULT STDMETHODCALLTYPE get_IsZoomControlEnabled(BOOL* enabled) = 0;           // 17
    virtual HRESULT STDMETHODCALLTYPE put_IsZoomControlEnabled(BOOL enabled) = 0;            // 18
    virtual HRESULT STDMETHODCALLTYPE get_IsBuiltInErrorPageEnabled(BOOL* enabled) = 0;      // 19
    virtual HRESULT STDMETHODCALLTYPE put_IsBuiltInErrorPageEnabled(BOOL enabled) = 0;       // 20
};

struct ICoreWebView2Settings2 : ICoreWebView2Settings {
    static constexpr IID iid = iid_of("EE9A0F68-F46C-4E32-AC23-EF8CAC224D2A");
    // Settings2 adds the user agent pair at 21 and 22; the getter's string is the caller's to
    // free.
    virtual HRESULT STDMETHODCALLTYPE get_UserAgent(LPWSTR* value) = 0;  // 21
    virtual HRESULT STDMETHODCALLTYPE put_UserAgent(LPCWSTR value) = 0;  // 22
};

struct ICoreWebView2Settings3 : ICoreWebView2Settings2 {
    static constexpr IID iid = iid_of("FDB5AB74-AF33-4854-84F0-0A631DEB5EBA");
    virtual HRESULT STDMETHODCALLTYPE get_AreBrowserAcceleratorKeysEnabled(BOOL* value) = 0;  // 23
    virtual HRESULT STDMETHODCALLTYPE put_AreBrowserAcceleratorKeysEnabled(BOOL value) = 0;   // 24
};

// Declared up to put_IsGeneralAutofillEnabled.
struct ICoreWebView2Settings4 : ICoreWebView2Settings3 {
    static constexpr IID iid = iid_of("CB56846C-4168-4D53-B04F-03B6D6796FF2");
    // The password autosave pair at 25 and 26 must stay declared so that the autofill pair lands
    // at 27 and 28.
    virtual HRESULT STDMETHODCALLTYPE get_IsPasswordAutosaveEnabled(BOOL* value) = 0;  // 25
    virtual HRESULT STDMETHODCALLTYPE put_IsPasswordAutosaveEnabled(BOOL value) = 0;   // 26
    virtual HRESULT STDMETHODCALLTYPE get_IsGeneralAutofillEnabled(BOOL* value) = 0;   // 27
    virtual HRESULT STDMETHODCALLTYPE put_IsGeneralAutofillEnabled(BOOL value) = 0;    // 28
};

// Declared up to GetDeferral.
struct ICoreWebView2WebResourceRequestedEventArgs : IUnknown {
    // Passed to a WebResourceRequested handler: get_Request gives the request and put_Response
    // sets the answer; a deferral from GetDeferral is finished through ICoreWebView2Deferral's
    // Complete.
    static constexpr IID iid = iid_of("453E667F-12C7-49D4-BE6D-DDBE7956F57A");
    virtual HRESULT STDMETHODCALLTYPE
    get_Request(ICoreWebView2WebResourceRequest** request) = 0;  // 3
    virtual HRESULT STDMETHODCALLTYPE
    get_Response(ICoreWebView2WebResourceResponse** response) = 0;  // 4
    virtual HRESULT STDMETHODCALLTYPE
    put_Response(ICoreWebView2WebResourceResponse* response) = 0;                         // 5
    virtual HRESULT STDMETHODCALLTYPE GetDeferral(ICoreWebView2Deferral** deferral) = 0;  // 6
};

// Declared up to get_Uri.
struct ICoreWebView2WebResourceRequest : IUnknown {
    static constexpr IID iid = iid_of("97055CD4-512C-4264-8B5F-E3F446CEA6A5");
    // The URI is this interface's first slot, so no other slot needs declaring to reach it.
    virtual HRESULT STDMETHODCALLTYPE get_Uri(LPWSTR* uri) = 0;  // 3
};

// Made by the environment and handed back to the event unread: no slot of its own is called.
struct ICoreWebView2WebResourceResponse : IUnknown {
    // Having no slot of its own, a pointer to it can only be queried, AddRef'd or Released through
    // IUnknown, and passed on as it is.
    static constexpr IID iid = iid_of("AAFCC94F-FA27-48FD-97DF-830EF75AAEC9");
};

struct ICoreWebView2Deferral : IUnknown {
    static constexpr IID iid = iid_of("C10E7F7B-B585-46F0-A623-8BEFBF3E4EE0");
    // The deferral's only slot of its own.
    virtual HRESULT STDMETHODCALLTYPE Complete() = 0;  // 3
};

// Declared up to put_Handled.
struct ICoreWebView2NewWindowRequestedEventArgs : IUnknown {
    static constexpr IID iid = iid_of("34ACB11C-FC37-4418-9132-F9C21D1EAFB9");
    // on_new_window calls only slots 3 and 6: it reads the URI here and sets Handled, and never
    // calls put_NewWindow.
    virtual HRESULT STDMETHODCALLTYPE get_Uri(LPWSTR* uri) = 0;                      // 3
    virtual HRESULT STDMETHODCALLTYPE put_NewWindow(ICoreWebView2* newWindow) = 0;   // 4
    virtual HRESULT STDMETHODCALLTYPE get_NewWindow(ICoreWebView2** newWindow) = 0;  // 5
    virtual HRESULT STDMETHODCALLTYPE put_Handled(BOOL handled) = 0;                 // 6
};

// Declared up to put_State.
struct ICoreWebView2PermissionRequestedEventArgs : IUnknown {
    static constexpr IID iid = iid_of("973AE2EF-FF18-4894-8FB2-3C758F046810");
    virtual HRESULT STDMETHODCALLTYPE get_Uri(LPWSTR* uri) = 0;  // 3
    virtual HRESULT STDMETHODCALLTYPE
    get_PermissionKind(COREWEBVIEW2_PERMISSION_KIND* permissionKind) = 0;                   // 4
    virtual HRESULT STDMETHODCALLTYPE get_IsUserInitiated(BOOL* isUserInitiated) = 0;       // 5
    virtual HRESULT STDMETHODCALLTYPE get_State(COREWEBVIEW2_PERMISSION_STATE* state) = 0;  // 6
    // on_permission writes DENY here without reading the kind, URI or user initiation first, so
    // none of them changes the outcome.
    virtual HRESULT STDMETHODCALLTYPE put_State(COREWEBVIEW2_PERMISSION_STATE state) = 0;   // 7
};

// Declared up to put_Action.
struct ICoreWebView2ServerCertificateErrorDetectedEventArgs : IUnknown {
    static constexpr IID iid = iid_of("012193ED-7C13-48FF-969D-A84C1F432A14");
    virtual HRESULT STDMETHODCALLTYPE
    get_ErrorStatus(COREWEBVIEW2_WEB_ERROR_STATUS* value) = 0;            // 3
    virtual HRESULT STDMETHODCALLTYPE get_RequestUri(LPWSTR* value) = 0;  // 4
    virtual HRESULT STDMETHODCALLTYPE
    get_ServerCertificate(ICoreWebView2Certificate** value) = 0;  // 5
    virtual HRESULT STDMETHODCALLTYPE
    get_Action(COREWEBVIEW2_SERVER_CERTIFICATE_ERROR_ACTION* value) = 0;  // 6
    // on_certificate_error writes CANCEL here without reading the error status, the request URI or
    // the certificate.
    virtual HRESULT STDMETHODCALLTYPE
    put_Action(COREWEBVIEW2_SERVER_CERTIFICATE_ERROR_ACTION value) = 0;  // 7
};

// Declared up to put_Handled.
struct ICoreWebView2AcceleratorKeyPressedEventArgs : IUnknown {
    // Passed with the controller as sender, not the web view, since accelerator keys are a
    // controller event at slot 19.
    static constexpr IID iid = iid_of("9F760F8A-FB79-42BE-9990-7B56900FA9C7");
    virtual HRESULT STDMETHODCALLTYPE
    get_KeyEventKind(COREWEBVIEW2_KEY_EVENT_KIND* keyEventKind) = 0;         // 3
    virtual HRESULT STDMETHODCALLTYPE get_VirtualKey(UINT* virtualKey) = 0;  // 4
    virtual HRESULT STDMETHODCALLTYPE get_KeyEventLParam(INT* lParam) = 0;   // 5
    // COREWEBVIEW2_PHYSICAL_KEY_STATUS is only declared, so its fields cannot be read here; the
    // slot still takes a pointer, which an incomplete type allows.
    virtual HRESULT STDMETHODCALLTYPE
    get_PhysicalKeyStatus(COREWEBVIEW2_PHYSICAL_KEY_STATUS* physicalKeyStatus) = 0;  // 6
    virtual HRESULT STDMETHODCALLTYPE get_Handled(BOOL* handled) = 0;                // 7
    virtual HRESULT STDMETHODCALLTYPE put_Handled(BOOL handled) = 0;                 // 8
};

struct ICoreWebView2ProcessFailedEventArgs : IUnknown {
    static constexpr IID iid = iid_of("8155A9A4-1474-4A86-8CAE-151B0FA6B8CA");
    // The args' one slot: which kind of process failed.
    virtual HRESULT STDMETHODCALLTYPE
    get_ProcessFailedKind(COREWEBVIEW2_PROCESS_FAILED_KIND* value) = 0;  // 3
};

struct ICoreWebView2WebMessageReceivedEventArgs : IUnknown {
    static constexpr IID iid = iid_of("0F99A40C-E962-4207-9E92-E3D542EFF849");
    // All three hand out strings the caller frees with CoTaskMemFree; the message itself comes out
    // as JSON text at slot 4 or as a string at slot 5.
    virtual HRESULT STDMETHODCALLTYPE get_Source(LPWSTR* value) = 0;                // 3
    virtual HRESULT STDMETHODCALLTYPE get_WebMessageAsJson(LPWSTR* value) = 0;      // 4
    virtual HRESULT STDMETHODCALLTYPE TryGetWebMessageAsString(LPWSTR* value) = 0;  // 5
};

struct ICoreWebView2FrameCreatedEventArgs : IUnknown {
    // Its one slot gives the new frame as the base ICoreWebView2Frame; Frame2's events need a
    // QueryInterface for that version.
    static constexpr IID iid = iid_of("4D6E7B5E-9BAA-11EB-A8B3-0242AC130003");
    virtual HRESULT STDMETHODCALLTYPE get_Frame(ICoreWebView2Frame** value) = 0;  // 3
};

// A frame's own slots run from 3 to 10, and Frame2 continues at 11.
struct ICoreWebView2Frame : IUnknown {
    static constexpr IID iid = iid_of("F1131A5E-9BA9-11EB-A8B3-0242AC130003");
    virtual HRESULT STDMETHODCALLTYPE get_Name(LPWSTR* name) = 0;  // 3
    virtual HRESULT STDMETHODCALLTYPE
    add_NameChanged(ICoreWebView2FrameNameChangedEventHandler* eventHandler,
                    EventRegistrationToken* token) = 0;                                      // 4
    virtual HRESULT STDMETHODCALLTYPE remove_NameChanged(EventRegistrationToken token) = 0;  // 5
    // Unlike the web view's AddHostObjectToScript, it takes an array of originsCount origin
    // strings along with the name and object.
    virtual HRESULT STDMETHODCALLTYPE AddHostObjectToScriptWithOrigins(LPCWSTR name,
                                                                       VARIANT* object,
                                                                       UINT32 originsCount,
                                                                       LPCWSTR* origins) = 0;  // 6
    virtual HRESULT STDMETHODCALLTYPE RemoveHostObjectFromScript(LPCWSTR name) = 0;            // 7
    virtual HRESULT STDMETHODCALLTYPE
    add_Destroyed(ICoreWebView2FrameDestroyedEventHandler* eventHandler,
                  EventRegistrationToken* token) = 0;                                      // 8
    virtual HRESULT STDMETHODCALLTYPE remove_Destroyed(EventRegistrationToken token) = 0;  // 9
    virtual HRESULT STDMETHODCALLTYPE IsDestroyed(BOOL* destroyed) = 0;                    // 10
};

// Declared up to add_WebMessageReceived.
struct ICoreWebView2Frame2 : ICoreWebView2Frame {
    static constexpr IID iid = iid_of("7A6A5834-D185-4DBF-B63F-4A9BC43107D4");
    virtual HRESULT STDMETHODCALLTYPE
    add_NavigationStarting(ICoreWebView2FrameNavigationStartingEventHandler* eventHandler,
                           EventRegistrationToken* token) = 0;  // 11
    virtual HRESULT STDMETHODCALLTYPE
    remove_NavigationStarting(EventRegistrationToken token) = 0;  // 12
    virtual HRESULT STDMETHODCALLTYPE
    add_ContentLoading(ICoreWebView2FrameContentLoadingEventHandler* eventHandler,
                       EventRegistrationToken* token) = 0;  // 13
    virtual HRESULT STDMETHODCALLTYPE
    remove_ContentLoading(EventRegistrationToken token) = 0;  // 14
    virtual HRESULT STDMETHODCALLTYPE
    add_NavigationCompleted(ICoreWebView2FrameNavigationCompletedEventHandler* eventHandler,
                            EventRegistrationToken* token) = 0;  // 15
    virtual HRESULT STDMETHODCALLTYPE
    remove_NavigationCompleted(EventRegistrationToken token) = 0;  // 16
    virtual HRESULT STDMETHODCALLTYPE
    add_DOMContentLoaded(ICoreWebView2FrameDOMContentLoadedEventHandler* eventHandler,
                         EventRegistrationToken* token) = 0;  // 17
    virtual HRESULT STDMETHODCALLTYPE
    remove_DOMContentLoaded(EventRegistrationToken token) = 0;  // 18
    virtual HRESULT STDMETHODCALLTYPE ExecuteScript(
        LPCWSTR javaScript, ICoreWebView2ExecuteScriptCompletedHandler* handler) = 0;          // 19
    virtual HRESULT STDMETHODCALLTYPE PostWebMessageAsJson(LPCWSTR webMessageAsJson) = 0;      // 20
    virtual HRESULT STDMETHODCALLTYPE PostWebMessageAsString(LPCWSTR webMessageAsString) = 0;  // 21
    // Its handler's Invoke takes the frame as sender but the same event-args type as the web
    // view's message event.
    virtual HRESULT STDMETHODCALLTYPE
    add_WebMessageReceived(ICoreWebView2FrameWebMessageReceivedEventHandler* handler,
                           EventRegistrationToken* token) = 0;  // 22
};

// The handlers: each has one slot of its own, Invoke (3).

struct ICoreWebView2CreateCoreWebView2EnvironmentCompletedHandler : IUnknown {
    // Every handler below is implemented by the shell and called by the runtime at slot 3, so its
    // Invoke parameters must match exactly; completed handlers receive the call's HRESULT first
    // and the result second.
    static constexpr IID iid = iid_of("4E8A3389-C9D8-4BD2-B6B5-124FEE6CC14D");
    virtual HRESULT STDMETHODCALLTYPE Invoke(HRESULT errorCode,
                                             ICoreWebView2Environment* result) = 0;  // 3
};

struct ICoreWebView2CreateCoreWebView2ControllerCompletedHandler : IUnknown {
    static constexpr IID iid = iid_of("6C4819F3-C9B7-4260-8127-C9F5BDE7F68C");
    // Shared by CreateCoreWebView2Controller and CreateCoreWebView2ControllerWithOptions.
    virtual HRESULT STDMETHODCALLTYPE Invoke(HRESULT errorCode,
                                             ICoreWebView2Controller* result) = 0;  // 3
};

struct ICoreWebView2WebMessageReceivedEventHandler : IUnknown {
    // The sender is the web view; the args are read through slots 3 to 5 of
    // ICoreWebView2WebMessageReceivedEventArgs.
    static constexpr IID iid = iid_of("57213F19-00E6-49FA-8E07-898EA01ECBD2");
    virtual HRESULT STDMETHODCALLTYPE
    Invoke(ICoreWebView2* sender, ICoreWebView2WebMessageReceivedEventArgs* args) = 0;  // 3
};

struct ICoreWebView2FrameCreatedEventHandler : IUnknown {
    static constexpr IID iid = iid_of("38059770-9BAA-11EB-A8B3-0242AC130003");
    virtual HRESULT STDMETHODCALLTYPE Invoke(ICoreWebView2* sender,
                                             ICoreWebView2FrameCreatedEventArgs* args) = 0;  // 3
};

struct ICoreWebView2FrameWebMessageReceivedEventHandler : IUnknown {
    static constexpr IID iid = iid_of("E371E005-6D1D-4517-934B-A8F1629C62A5");
    // Same args type as the web view's message handler, but the sender is the frame the message
    // came from.
    virtual HRESULT STDMETHODCALLTYPE
    Invoke(ICoreWebView2Frame* sender, ICoreWebView2WebMessageReceivedEventArgs* args) = 0;  // 3
};

struct ICoreWebView2WebResourceRequestedEventHandler : IUnknown {
    static constexpr IID iid = iid_of("AB00B74C-15F1-4646-80E8-E76341D25D71");
    virtual HRESULT STDMETHODCALLTYPE
    Invoke(ICoreWebView2* sender, ICoreWebView2WebResourceRequestedEventArgs* args) = 0;  // 3
};

struct ICoreWebView2NewWindowRequestedEventHandler : IUnknown {
    // make_handler wraps on_new_window as this interface; that function's parameters, sender and
    // args, are exactly this Invoke's.
    static constexpr IID iid = iid_of("D4C185FE-C81C-4989-97AF-2D3FA7AB5651");
    virtual HRESULT STDMETHODCALLTYPE
    Invoke(ICoreWebView2* sender, ICoreWebView2NewWindowRequestedEventArgs* args) = 0;  // 3
};

struct ICoreWebView2PermissionRequestedEventHandler : IUnknown {
    // make_handler wraps on_permission as this interface, with the same parameters as this Invoke.
    static constexpr IID iid = iid_of("15E1C6A3-C72A-4DF3-91D7-D097FBEC6BFD");
    virtual HRESULT STDMETHODCALLTYPE
    Invoke(ICoreWebView2* sender, ICoreWebView2PermissionRequestedEventArgs* args) = 0;  // 3
};

struct ICoreWebView2ServerCertificateErrorDetectedEventHandler : IUnknown {
    static constexpr IID iid = iid_of("969B3A26-D85E-4795-8199-FEF57344DA22");
    // Wraps on_certificate_error, and is registered only through ICoreWebView2_14's slot 106.
    virtual HRESULT STDMETHODCALLTYPE
    Invoke(ICoreWebView2* sender,
           ICoreWebView2ServerCertificateErrorDetectedEventArgs* args) = 0;  // 3
};

struct ICoreWebView2ContentLoadingEventHandler : IUnknown {
    static constexpr IID iid = iid_of("364471E7-F2BE-4910-BDBA-D72077D51C4B");
    // ICoreWebView2ContentLoadingEventArgs is declared without members, so a handler of this type
    // cannot read its args here.
    virtual HRESULT STDMETHODCALLTYPE Invoke(ICoreWebView2* sender,
                                             ICoreWebView2ContentLoadingEventArgs* args) = 0;  // 3
};

struct ICoreWebView2AddScriptToExecuteOnDocumentCreatedCompletedHandler : IUnknown {
    static constexpr IID iid = iid_of("B99369F3-9B11-47B5-BC6F-8E7895FCEA17");
    // Receives the call's HRESULT and a string result rather than an interface.
    virtual HRESULT STDMETHODCALLTYPE Invoke(HRESULT errorCode, LPCWSTR result) = 0;  // 3
};

struct ICoreWebView2FrameDestroyedEventHandler : IUnknown {
    static constexpr IID iid = iid_of("59DD7B4C-9BAA-11EB-A8B3-0242AC130003");
    // The args are a bare IUnknown: the destroyed event carries no data of its own.
    virtual HRESULT STDMETHODCALLTYPE Invoke(ICoreWebView2Frame* sender, IUnknown* args) = 0;  // 3
};

struct ICoreWebView2ProcessFailedEventHandler : IUnknown {
    static constexpr IID iid = iid_of("79E0AEA4-990B-42D9-AA1D-0FCC2E5BC7F1");
    // The sender is the web view; the args report only the failed process's kind.
    virtual HRESULT STDMETHODCALLTYPE Invoke(ICoreWebView2* sender,
                                             ICoreWebView2ProcessFailedEventArgs* args) = 0;  // 3
};

struct ICoreWebView2AcceleratorKeyPressedEventHandler : IUnknown {
    static constexpr IID iid = iid_of("B29C7E28-FA79-41A8-8E44-65811C76DCB2");
    // The one handler whose sender is a controller rather than a web view or a frame.
    virtual HRESULT STDMETHODCALLTYPE
    Invoke(ICoreWebView2Controller* sender,
           ICoreWebView2AcceleratorKeyPressedEventArgs* args) = 0;  // 3
};

#pragma GCC diagnostic pop
