/*
 * Packs named byte streams into a compound file in memory and pulls single streams back out, both
 * through libgsf. BuildCompoundFile layers a storage object on a memory sink, writes each stream
 * as a child and then copies the sink's bytes out; ReadCompoundStream layers a storage on the
 * caller's bytes and looks up one child. GRef drops each libgsf object at the end of its scope,
 * whichever return is taken. Both functions empty their output first and leave it empty when they
 * fail.
 */
#include "platform/base/CompoundFile.h"

#include <gsf/gsf-infile-msole.h>
#include <gsf/gsf-infile.h>
#include <gsf/gsf-input-memory.h>
#include <gsf/gsf-outfile-msole.h>
#include <gsf/gsf-outfile.h>
#include <gsf/gsf-output-memory.h>
#include <gsf/gsf-utils.h>

#include <cstring>
#include <mutex>

namespace {

void InitLibrary()
{
    static std::once_flag once;
    std::call_once(once, [] { gsf_init(); });
}

// Owns one reference of a GObject.
template <typename T>
struct GRef {
    T* p = nullptr;
    explicit GRef(T* object) : p(object) {}
    ~GRef()
    {
        if (p)
            g_object_unref(p);
    }
    GRef(const GRef&) = delete;
    GRef& operator=(const GRef&) = delete;
};

} // namespace

bool BuildCompoundFile(const std::vector<COMPOUND_STREAM>& streams, std::vector<BYTE>& file)
{
    InitLibrary();
    file.clear();
    GRef<GsfOutput> sink(gsf_output_memory_new());
    if (!sink.p)
        return false;
    bool ok = true;
    {
        GRef<GsfOutfile> storage(gsf_outfile_msole_new(sink.p));
        if (!storage.p)
            return false;
        for (const COMPOUND_STREAM& s : streams) {
            GRef<GsfOutput> stream(gsf_outfile_new_child(storage.p, s.name.GetString(), FALSE));
            if (!stream.p) {
                ok = false;
                break;
            }
            // An empty stream skips the write but is still created and closed, so its name appears
            // in the file.
            if (!s.data.empty() && !gsf_output_write(stream.p, s.data.size(), s.data.data()))
                ok = false;
            if (!gsf_output_close(stream.p))
                ok = false;
            if (!ok)
                break;
        }
        // The directory and allocation tables are written by this close, so the sink holds a
        // complete file only afterwards.
        if (!gsf_output_close(GSF_OUTPUT(storage.p)))
            ok = false;
    }
    if (!ok)
        return false;
    const guint8* bytes = gsf_output_memory_get_bytes(GSF_OUTPUT_MEMORY(sink.p));
    const gsf_off_t size = gsf_output_size(sink.p);
    if (!bytes || size <= 0)
        return false;
    // The bytes belong to the sink, so they are copied out before it is released.
    file.assign(bytes, bytes + size);
    return true;
}

bool ReadCompoundStream(const std::vector<BYTE>& file, const char* name, std::vector<BYTE>& data)
{
    InitLibrary();
    data.clear();
    if (file.empty() || !name)
        return false;
    // FALSE keeps ownership of the buffer with the caller; the input only points into it.
    GRef<GsfInput> input(gsf_input_memory_new(file.data(), gsf_off_t(file.size()), FALSE));
    if (!input.p)
        return false;
    GRef<GsfInfile> storage(gsf_infile_msole_new(input.p, nullptr));
    if (!storage.p)
        return false;
    GRef<GsfInput> stream(gsf_infile_child_by_name(storage.p, name));
    if (!stream.p)
        return false;
    const gsf_off_t size = gsf_input_size(stream.p);
    if (size < 0)
        return false;
    data.resize(size_t(size));
    if (size > 0 && !gsf_input_read(stream.p, size_t(size), data.data())) {
        data.clear();
        return false;
    }
    return true;
}
