// Every vtable slot the shell calls, as our declarations place it, against the slot numbers of
// the reference tables. The test runtime cannot see a wrong slot that only the declarations and
// the runtime's copy of them share; this reads the compiler's own answer.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "shell/backends/win32/webview2.hpp"

namespace vitrail::win32 {
namespace {

// In the Itanium C++ ABI that mingw's g++ follows, a pointer to a virtual member function holds
// one more than the byte offset of its entry in the vtable.
template <class Interface, class Method>
std::size_t slot_of(Method Interface::* method) {
    std::uintptr_t value = 0;
    std::memcpy(&value, &method, sizeof value);
    return (value - 1) / sizeof(void*);
}

struct Slot {
    const char* method;
    std::size_t declared;
    std::size_t reference;
};

#define SLOT(interface, method, reference) \
    Slot { #interface "::" #method, slot_of(&interface::method), reference }

TEST(WebView2Declarations, PutEveryMethodTheShellCallsInTheReferencesSlot) {
    const Slot slots[] = {
        SLOT(ICoreWebView2Environment, CreateCoreWebView2Controller, 3),
        SLOT(ICoreWebView2Environment, CreateWebResourceResponse, 4),
        SLOT(ICoreWebView2Environment10, CreateCoreWebView2ControllerOptions, 20),
        SLOT(ICoreWebView2Environment10, CreateCoreWebView2ControllerWithOptions, 21),
        SLOT(ICoreWebView2EnvironmentOptions, get_AdditionalBrowserArguments, 3),
        SLOT(ICoreWebView2EnvironmentOptions, put_AdditionalBrowserArguments, 4),
        SLOT(ICoreWebView2EnvironmentOptions, get_Language, 5),
        SLOT(ICoreWebView2EnvironmentOptions, put_Language, 6),
        SLOT(ICoreWebView2EnvironmentOptions, get_TargetCompatibleBrowserVersion, 7),
        SLOT(ICoreWebView2EnvironmentOptions, put_TargetCompatibleBrowserVersion, 8),
        SLOT(ICoreWebView2EnvironmentOptions, get_AllowSingleSignOnUsingOSPrimaryAccount, 9),
        SLOT(ICoreWebView2EnvironmentOptions, put_AllowSingleSignOnUsingOSPrimaryAccount, 10),
        SLOT(ICoreWebView2EnvironmentOptions6, get_AreBrowserExtensionsEnabled, 3),
        SLOT(ICoreWebView2EnvironmentOptions6, put_AreBrowserExtensionsEnabled, 4),
        SLOT(ICoreWebView2ControllerOptions, put_IsInPrivateModeEnabled, 6),
        SLOT(ICoreWebView2Controller, put_IsVisible, 4),
        SLOT(ICoreWebView2Controller, put_Bounds, 6),
        SLOT(ICoreWebView2Controller, MoveFocus, 12),
        SLOT(ICoreWebView2Controller, add_AcceleratorKeyPressed, 19),
        SLOT(ICoreWebView2Controller, NotifyParentWindowPositionChanged, 23),
        SLOT(ICoreWebView2Controller, Close, 24),
        SLOT(ICoreWebView2Controller, get_CoreWebView2, 25),
        SLOT(ICoreWebView2Controller2, put_DefaultBackgroundColor, 27),
        SLOT(ICoreWebView2, get_Settings, 3),
        SLOT(ICoreWebView2, get_Source, 4),
        SLOT(ICoreWebView2, Navigate, 5),
        SLOT(ICoreWebView2, NavigateToString, 6),
        SLOT(ICoreWebView2, add_ContentLoading, 9),
        SLOT(ICoreWebView2, add_PermissionRequested, 23),
        SLOT(ICoreWebView2, AddScriptToExecuteOnDocumentCreated, 27),
        SLOT(ICoreWebView2, ExecuteScript, 29),
        SLOT(ICoreWebView2, add_ProcessFailed, 25),
        SLOT(ICoreWebView2, Reload, 31),
        SLOT(ICoreWebView2, PostWebMessageAsJson, 32),
        SLOT(ICoreWebView2, add_WebMessageReceived, 34),
        SLOT(ICoreWebView2, add_NewWindowRequested, 44),
        SLOT(ICoreWebView2, OpenDevToolsWindow, 51),
        SLOT(ICoreWebView2, add_WebResourceRequested, 55),
        SLOT(ICoreWebView2, AddWebResourceRequestedFilter, 57),
        SLOT(ICoreWebView2_4, add_FrameCreated, 73),
        SLOT(ICoreWebView2_14, add_ServerCertificateErrorDetected, 106),
        SLOT(ICoreWebView2Settings, put_IsScriptEnabled, 4),
        SLOT(ICoreWebView2Settings, put_AreDevToolsEnabled, 12),
        SLOT(ICoreWebView2Settings, put_IsZoomControlEnabled, 18),
        SLOT(ICoreWebView2Settings2, put_UserAgent, 22),
        SLOT(ICoreWebView2Settings4, put_IsGeneralAutofillEnabled, 28),
        SLOT(ICoreWebView2WebResourceRequestedEventArgs, get_Request, 3),
        SLOT(ICoreWebView2WebResourceRequestedEventArgs, put_Response, 5),
        SLOT(ICoreWebView2WebResourceRequestedEventArgs, GetDeferral, 6),
        SLOT(ICoreWebView2WebResourceRequest, get_Uri, 3),
        SLOT(ICoreWebView2Deferral, Complete, 3),
        SLOT(ICoreWebView2NewWindowRequestedEventArgs, get_Uri, 3),
        SLOT(ICoreWebView2NewWindowRequestedEventArgs, put_Handled, 6),
        SLOT(ICoreWebView2PermissionRequestedEventArgs, put_State, 7),
        SLOT(ICoreWebView2ServerCertificateErrorDetectedEventArgs, put_Action, 7),
        SLOT(ICoreWebView2ProcessFailedEventArgs, get_ProcessFailedKind, 3),
        SLOT(ICoreWebView2WebMessageReceivedEventArgs, get_Source, 3),
        SLOT(ICoreWebView2WebMessageReceivedEventArgs, get_WebMessageAsJson, 4),
        SLOT(ICoreWebView2WebMessageReceivedEventArgs, TryGetWebMessageAsString, 5),
        SLOT(ICoreWebView2FrameCreatedEventArgs, get_Frame, 3),
        SLOT(ICoreWebView2AcceleratorKeyPressedEventArgs, get_KeyEventKind, 3),
        SLOT(ICoreWebView2AcceleratorKeyPressedEventArgs, get_VirtualKey, 4),
        SLOT(ICoreWebView2AcceleratorKeyPressedEventArgs, get_KeyEventLParam, 5),
        SLOT(ICoreWebView2AcceleratorKeyPressedEventArgs, put_Handled, 8),
        SLOT(ICoreWebView2Frame, add_Destroyed, 8),
        SLOT(ICoreWebView2Frame2, PostWebMessageAsJson, 20),
        SLOT(ICoreWebView2Frame2, add_WebMessageReceived, 22),
        SLOT(ICoreWebView2CreateCoreWebView2EnvironmentCompletedHandler, Invoke, 3),
        SLOT(ICoreWebView2FrameWebMessageReceivedEventHandler, Invoke, 3),
        SLOT(ICoreWebView2ContentLoadingEventHandler, Invoke, 3),
        SLOT(ICoreWebView2AddScriptToExecuteOnDocumentCreatedCompletedHandler, Invoke, 3),
        SLOT(ICoreWebView2FrameDestroyedEventHandler, Invoke, 3),
        SLOT(ICoreWebView2AcceleratorKeyPressedEventHandler, Invoke, 3),
    };
    for (const Slot& slot : slots) EXPECT_EQ(slot.declared, slot.reference) << slot.method;
}

TEST(WebView2Declarations, ReadTheReferencesTextFormOfAnIid) {
    constexpr IID unknown = iid_of("00000000-0000-0000-C000-000000000046");
    EXPECT_TRUE(IsEqualGUID(unknown, IID_IUnknown));
    constexpr IID web_view = ICoreWebView2::iid;
    const IID expected{
        0x76ECEACB, 0x0462, 0x4D94, {0xAC, 0x83, 0x42, 0x3A, 0x67, 0x93, 0x77, 0x5E}};
    EXPECT_TRUE(IsEqualGUID(web_view, expected));
}

}  // namespace
}  // namespace vitrail::win32
