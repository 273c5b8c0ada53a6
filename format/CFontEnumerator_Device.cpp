// The device's fonts as a source of families: the families installed on this machine,
// outline families usable at every size, bitmap families at their own sizes.
#include "format/CFontEnumerator.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/FontFamilies.h"

namespace {

class CDeviceFontSource : public CFontFamilySource {
public:
    CDeviceFontSource() : m_families(GetInstalledFontFamilies()) {}

    void EnumFamilies(const std::function<bool(const FAMILY&)>& callback) override
    {
        for (const FONT_FAMILY_INFO& info : m_families)
            if (!callback(FAMILY{info.face, info.charSet, info.scalable}))
                return;
    }

    void EnumFaceFonts(const CString& face, const std::function<bool(int height)>& callback) override
    {
        for (const FONT_FAMILY_INFO& info : m_families) {
            if (info.face.Left(CFontEnumerator::FaceLength) != face)
                continue;
            for (int points : info.points)
                if (!callback(-points * 20))
                    return;
            return;
        }
    }

private:
    std::vector<FONT_FAMILY_INFO> m_families;
};

} // namespace

void CFontEnumerator::Enumerate(CDC* dc)
{
    const int mode = dc->SetMapMode(MM_TWIPS);
    CDeviceFontSource source;
    Enumerate(source);
    dc->SetMapMode(mode);
}
