/*
 * Turns a fixed table of interface names and their dashed-hex IID text into GUIDs and looks them
 * up by name. The table is parsed once, on the first call to iid, into a sorted map keyed by name.
 * guid_of reads the text by fixed character offsets through field and hex. A name that is not in
 * the table is reported as a violation, and the process aborts.
 */
#include "tests/windows/test_runtime/interfaces.hpp"

#include <cstdlib>
#include <map>
#include <string>

#include "tests/windows/test_runtime/transcript.hpp"

namespace test_runtime {
namespace {

// One table row: two pointers to string literals, so a row needs no storage of its own.
struct Named {
    const char* name;
    const char* text;
};

// To add an interface, add a row here. The text must be the exact 36-character dashed form,
// because guid_of reads fixed offsets and checks nothing. Row order does not matter because iid
// sorts by name. If a name appears twice, only its first row is used.
constexpr Named interfaces[] = {
    {"IUnknown", "00000000-0000-0000-C000-000000000046"},
    {"ICoreWebView2Environment", "B96D755E-0319-4E92-A296-23436F46A1FC"},
    {"ICoreWebView2Environment2", "41F3632B-5EF4-404F-AD82-2D606C5A9A21"},
    {"ICoreWebView2Environment3", "80A22AE3-BE7C-4CE2-AFE1-5A50056CDEEB"},
    {"ICoreWebView2Environment4", "20944379-6DCF-41D6-A0A0-ABC0FC50DE0D"},
    {"ICoreWebView2Environment5", "319E423D-E0D7-4B8D-9254-AE9475DE9B17"},
    {"ICoreWebView2Environment6", "E59EE362-ACBD-4857-9A8E-D3644D9459A9"},
    {"ICoreWebView2Environment7", "43C22296-3BBD-43A4-9C00-5C0DF6DD29A2"},
    {"ICoreWebView2Environment8", "D6EB91DD-C3D2-45E5-BD29-6DC2BC4DE9CF"},
    {"ICoreWebView2Environment9", "F06F41BF-4B5A-49D8-B9F6-FA16CD29F274"},
    {"ICoreWebView2Environment10", "EE0EB9DF-6F12-46CE-B53F-3F47B9C928E0"},
    {"ICoreWebView2EnvironmentOptions", "2FDE08A8-1E9A-4766-8C05-95A9CEB9D1C5"},
    {"ICoreWebView2EnvironmentOptions6", "57D29CC3-C84F-42A0-B0E2-EFFBD5E179DE"},
    {"ICoreWebView2ControllerOptions", "12AAE616-8CCB-44EC-BCB3-EB1831881635"},
    {"ICoreWebView2Controller", "4D00C0D1-9434-4EB6-8078-8697A560334F"},
    {"ICoreWebView2Controller2", "C979903E-D4CA-4228-92EB-47EE3FA96EAB"},
    {"ICoreWebView2", "76ECEACB-0462-4D94-AC83-423A6793775E"},
    {"ICoreWebView2_2", "9E8F0CF8-E670-4B5E-B2BC-73E061E3184C"},
    {"ICoreWebView2_3", "A0D6DF20-3B92-416D-AA0C-437A9C727857"},
    {"ICoreWebView2_4", "20D02D59-6DF2-42DC-BD06-F98A694B1302"},
    {"ICoreWebView2_5", "BEDB11B8-D63C-11EB-B8BC-0242AC130003"},
    {"ICoreWebView2_6", "499AADAC-D92C-4589-8A75-111BFC167795"},
    {"ICoreWebView2_7", "79C24D83-09A3-45AE-9418-487F32A58740"},
    {"ICoreWebView2_8", "E9632730-6E1E-43AB-B7B8-7B2C9E62E094"},
    {"ICoreWebView2_9", "4D7B2EAB-9FDC-468D-B998-A9260B5ED651"},
    {"ICoreWebView2_10", "B1690564-6F5A-4983-8E48-31D1143FECDB"},
    {"ICoreWebView2_11", "0BE78E56-C193-4051-B943-23B460C08BDB"},
    {"ICoreWebView2_12", "35D69927-BCFA-4566-9349-6B3E0D154CAC"},
    {"ICoreWebView2_13", "F75F09A8-667E-4983-88D6-C8773F315E84"},
    {"ICoreWebView2_14", "6DAA4F10-4A90-4753-8898-77C5DF534165"},
    {"ICoreWebView2Settings", "E562E4F0-D7FA-43AC-8D71-C05150499F00"},
    {"ICoreWebView2Settings2", "EE9A0F68-F46C-4E32-AC23-EF8CAC224D2A"},
    {"ICoreWebView2Settings3", "FDB5AB74-AF33-4854-84F0-0A631DEB5EBA"},
    {"ICoreWebView2Settings4", "CB56846C-4168-4D53-B04F-03B6D6796FF2"},
    {"ICoreWebView2WebResourceRequestedEventArgs", "453E667F-12C7-49D4-BE6D-DDBE7956F57A"},
    {"ICoreWebView2WebResourceRequest", "97055CD4-512C-4264-8B5F-E3F446CEA6A5"},
    {"ICoreWebView2WebResourceResponse", "AAFCC94F-FA27-48FD-97DF-830EF75AAEC9"},
    {"ICoreWebView2Deferral", "C10E7F7B-B585-46F0-A623-8BEFBF3E4EE0"},
    {"ICoreWebView2NewWindowRequestedEventArgs", "34ACB11C-FC37-4418-9132-F9C21D1EAFB9"},
    {"ICoreWebView2PermissionRequestedEventArgs", "973AE2EF-FF18-4894-8FB2-3C758F046810"},
    {"ICoreWebView2ServerCertificateErrorDetectedEventArgs",
     "012193ED-7C13-48FF-969D-A84C1F432A14"},
    {"ICoreWebView2ProcessFailedEventArgs", "8155A9A4-1474-4A86-8CAE-151B0FA6B8CA"},
    {"ICoreWebView2WebMessageReceivedEventArgs", "0F99A40C-E962-4207-9E92-E3D542EFF849"},
    {"ICoreWebView2FrameCreatedEventArgs", "4D6E7B5E-9BAA-11EB-A8B3-0242AC130003"},
    {"ICoreWebView2Frame", "F1131A5E-9BA9-11EB-A8B3-0242AC130003"},
    {"ICoreWebView2Frame2", "7A6A5834-D185-4DBF-B63F-4A9BC43107D4"},
    {"ICoreWebView2CreateCoreWebView2EnvironmentCompletedHandler",
     "4E8A3389-C9D8-4BD2-B6B5-124FEE6CC14D"},
    {"ICoreWebView2CreateCoreWebView2ControllerCompletedHandler",
     "6C4819F3-C9B7-4260-8127-C9F5BDE7F68C"},
    {"ICoreWebView2WebMessageReceivedEventHandler", "57213F19-00E6-49FA-8E07-898EA01ECBD2"},
    {"ICoreWebView2FrameCreatedEventHandler", "38059770-9BAA-11EB-A8B3-0242AC130003"},
    {"ICoreWebView2FrameWebMessageReceivedEventHandler", "E371E005-6D1D-4517-934B-A8F1629C62A5"},
    {"ICoreWebView2FrameDestroyedEventHandler", "59DD7B4C-9BAA-11EB-A8B3-0242AC130003"},
    {"ICoreWebView2WebResourceRequestedEventHandler", "AB00B74C-15F1-4646-80E8-E76341D25D71"},
    {"ICoreWebView2NewWindowRequestedEventHandler", "D4C185FE-C81C-4989-97AF-2D3FA7AB5651"},
    {"ICoreWebView2PermissionRequestedEventHandler", "15E1C6A3-C72A-4DF3-91D7-D097FBEC6BFD"},
    {"ICoreWebView2ServerCertificateErrorDetectedEventHandler",
     "969B3A26-D85E-4795-8199-FEF57344DA22"},
    {"ICoreWebView2ProcessFailedEventHandler", "79E0AEA4-990B-42D9-AA1D-0FCC2E5BC7F1"},
    {"ICoreWebView2AddScriptToExecuteOnDocumentCreatedCompletedHandler",
     "B99369F3-9B11-47B5-BC6F-8E7895FCEA17"},
    {"ICoreWebView2ContentLoadingEventHandler", "364471E7-F2BE-4910-BDBA-D72077D51C4B"},
    {"ICoreWebView2ContentLoadingEventArgs", "0C8A1275-9B6B-4901-87AD-70DF25BAFA6E"},
    {"ICoreWebView2AcceleratorKeyPressedEventArgs", "9F760F8A-FB79-42BE-9990-7B56900FA9C7"},
    {"ICoreWebView2AcceleratorKeyPressedEventHandler", "B29C7E28-FA79-41A8-8E44-65811C76DCB2"},
    {"ICoreWebView2ExecuteScriptCompletedHandler", "49511172-CC67-4BCA-9923-137112F4C4CC"},
};

// Relies on ASCII order (digits, then upper case, then lower case) and accepts either case: 'B'
// and 'b' both give 11. No character is rejected, so the caller must pass only hex digits.
unsigned hex(char c) {
    return c <= '9'   ? unsigned(c - '0')
           : c <= 'F' ? unsigned(c - 'A' + 10)
                      : unsigned(c - 'a' + 10);
}

// Reads `digits` characters starting at `at`, most significant first. For example "00C0" gives
// ((0·16+0)·16+12)·16+0 = 192. There is no bounds check, so `text` must reach at + digits.
unsigned long long field(std::string_view text, std::size_t at, std::size_t digits) {
    unsigned long long value = 0;
    for (std::size_t i = 0; i < digits; ++i) value = value * 16 + hex(text[at + i]);
    return value;
}

}  // namespace

// The offsets skip the dashes at 8, 13, 18 and 23: Data1 is 0–7, Data2 is 9–12, Data3 is 14–17,
// and Data4 fills from 19–22 and 24–35. Each cast narrows a value that already fits, because each
// field reads exactly its width in hex digits.
GUID guid_of(std::string_view text) {
    GUID guid{};
    guid.Data1 = static_cast<unsigned long>(field(text, 0, 8));
    guid.Data2 = static_cast<unsigned short>(field(text, 9, 4));
    guid.Data3 = static_cast<unsigned short>(field(text, 14, 4));
    // The first two Data4 bytes come from the fourth group; in the IUnknown row, offset 19 gives
    // 0xC0.
    for (std::size_t i = 0; i < 2; ++i)
        guid.Data4[i] = static_cast<unsigned char>(field(text, 19 + 2 * i, 2));
    // The last six bytes come from the twelve-digit group; in the IUnknown row, offsets 34–35 give
    // Data4[7] = 0x46.
    for (std::size_t i = 0; i < 6; ++i)
        guid.Data4[2 + i] = static_cast<unsigned char>(field(text, 24 + 2 * i, 2));
    return guid;
}

// The returned reference points into a function-local static map, so it stays valid for the rest
// of the program.
const GUID& iid(std::string_view name) {
    // The map is built by a lambda that runs once, on the first call. std::less<> lets find take
    // the string_view directly, without first building a std::string.
    static const std::map<std::string, GUID, std::less<>> table = [] {
        std::map<std::string, GUID, std::less<>> made;
        // emplace leaves an existing key untouched, which is why a repeated name keeps its first
        // row.
        for (const Named& entry : interfaces) made.emplace(entry.name, guid_of(entry.text));
        return made;
    }();
    const auto found = table.find(name);
    if (found == table.end()) {
        violation("the test runtime has no IID for " + std::string(name));
        // abort ends the test here even if violation returns, so no dangling iterator is ever
        // dereferenced.
        std::abort();
    }
    return found->second;
}

}  // namespace test_runtime
