#include "platform/ui/UiClipboard.h"

#include "platform/ui/WxStrings.h"

#include <wx/clipbrd.h>
#include <wx/dataobj.h>

namespace uiclip {

namespace {
// The objects a read of the clipboard fills. The toolkit keeps a pointer to the last one
// it was given and fills it from a reply whenever that reply comes: its wait for the reply
// also ends when the program loses the clipboard or another reply comes, so a read can
// return while its request is still out, and the late reply then lands in the object a
// finished read handed over. These live as long as the clipboard does, so a late reply
// only fills an object no read is looking at; each read empties its object first.
wxCustomDataObject& PrivateReceiver(const wxDataFormat& format)
{
    static wxCustomDataObject* own = new wxCustomDataObject(format);
    if (own->GetFormat() != format)
        own->SetFormat(format);
    own->Free();
    return *own;
}

wxTextDataObject& TextReceiver()
{
    static wxTextDataObject* text = new wxTextDataObject;
    text->SetText(wxString());
    return *text;
}

// Opens the clipboard for the life of the object.
struct Open {
    Open() : ok(wxTheClipboard->Open()) {}
    ~Open()
    {
        if (ok)
            wxTheClipboard->Close();
    }
    bool ok;
};
} // namespace

bool Put(const char* privateFormat, const std::vector<unsigned char>& bytes, const CString& text)
{
    Open clip;
    if (!clip.ok)
        return false;
    auto* both = new wxDataObjectComposite;
    auto* own = new wxCustomDataObject(wxDataFormat(privateFormat));
    own->SetData(bytes.size(), bytes.data());
    both->Add(own, true);
    both->Add(new wxTextDataObject(ToWx(text)));
    return wxTheClipboard->SetData(both);
}

bool PutText(const CString& text)
{
    Open clip;
    return clip.ok && wxTheClipboard->SetData(new wxTextDataObject(ToWx(text)));
}

bool HasFormat(const char* privateFormat)
{
    Open clip;
    return clip.ok && wxTheClipboard->IsSupported(wxDataFormat(privateFormat));
}

bool GetPrivate(const char* privateFormat, std::vector<unsigned char>& bytes)
{
    Open clip;
    wxDataFormat format(privateFormat);
    if (!clip.ok || !wxTheClipboard->IsSupported(format))
        return false;
    wxCustomDataObject& own = PrivateReceiver(format);
    if (!wxTheClipboard->GetData(own))
        return false;
    const auto* data = static_cast<const unsigned char*>(own.GetData());
    bytes.assign(data, data + own.GetSize());
    return true;
}

bool GetText(CString& text)
{
    Open clip;
    if (!clip.ok || !wxTheClipboard->IsSupported(wxDF_UNICODETEXT))
        return false;
    wxTextDataObject& data = TextReceiver();
    if (!wxTheClipboard->GetData(data))
        return false;
    text = FromWx(data.GetText());
    return true;
}

} // namespace uiclip
