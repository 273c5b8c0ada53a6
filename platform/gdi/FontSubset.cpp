/*
 * Cuts a font file down to the requested characters with HarfBuzz and returns the result as bytes
 * in a string. The data passes from file blob to face to subset face to output blob. Each HarfBuzz
 * object sits in a unique_ptr that drops its reference, so an early return releases whatever was
 * created before it.
 */
#include "platform/gdi/FontSubset.h"

#include "platform/gdi/CFontFace.h"

#include <hb-subset.h>
#include <hb.h>

#include <memory>

std::string SubsetFontFile(const CFontFace& face, const std::vector<char32_t>& codePoints, bool* cff)
{
    // Cleared before the first exit, so a caller sees false along with the empty string of an
    // early return.
    if (cff)
        *cff = false;
    std::unique_ptr<hb_blob_t, decltype(&hb_blob_destroy)> blob(hb_blob_create_from_file(face.GetFilePath().c_str()),
                                                                hb_blob_destroy);
    // HarfBuzz answers an unreadable file with an empty blob, not null, so the length is what
    // tells.
    if (hb_blob_get_length(blob.get()) == 0)
        return std::string();
    std::unique_ptr<hb_face_t, decltype(&hb_face_destroy)> source(hb_face_create(blob.get(), unsigned(face.GetFaceIndex())),
                                                                  hb_face_destroy);
    std::unique_ptr<hb_subset_input_t, decltype(&hb_subset_input_destroy)> input(hb_subset_input_create_or_fail(),
                                                                                 hb_subset_input_destroy);
    if (!input)
        return std::string();
    hb_set_t* unicodes = hb_subset_input_unicode_set(input.get());
    for (char32_t cp : codePoints)
        hb_set_add(unicodes, hb_codepoint_t(cp));
    // A PDF reader needs no layout tables, and the names cost bytes.
    hb_subset_input_set_flags(input.get(), HB_SUBSET_FLAGS_DEFAULT);
    std::unique_ptr<hb_face_t, decltype(&hb_face_destroy)> subset(hb_subset_or_fail(source.get(), input.get()),
                                                                  hb_face_destroy);
    if (!subset)
        return std::string();
    // PostScript outlines travel as the bare CFF table.
    const hb_tag_t cffTag = HB_TAG('C', 'F', 'F', ' ');
    std::unique_ptr<hb_blob_t, decltype(&hb_blob_destroy)> cffTable(hb_face_reference_table(subset.get(), cffTag),
                                                                    hb_blob_destroy);
    const bool postscript = hb_blob_get_length(cffTable.get()) > 0;
    if (cff)
        *cff = postscript;
    // out and cffTable each drop a reference at the end, so the shared blob needs a second one.
    std::unique_ptr<hb_blob_t, decltype(&hb_blob_destroy)> out(
        postscript ? hb_blob_reference(cffTable.get()) : hb_face_reference_blob(subset.get()), hb_blob_destroy);
    unsigned length = 0;
    const char* data = hb_blob_get_data(out.get(), &length);
    // The length is passed because font data contains zero bytes.
    return data ? std::string(data, length) : std::string();
}
