/*
 * Finds, for a row's control, a value unlike the one it shows, sets it, and later reads the row's
 * binding to tell whether the value arrived there. ChangeEveryControl calls OtherValue row by row
 * and hands back the changes; BindingsDiffer takes them once the window has closed and reads the
 * bindings, which the changes carry with them. SettingsFiles stands apart: it gathers file
 * contents into a map, so that two snapshots taken around a window can be compared with ==.
 */
#include "tests/ui/FormWalk.h"

#include <wx/window.h>

#include <dirent.h>
#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace uitest {

namespace {

long long Integer(const FORM_VALUE& v) { return std::holds_alternative<long long>(v) ? std::get<long long>(v) : 0; }

// Another choice's value: the next one, round.
FORM_VALUE OtherChoice(const FORM_ROW& row, const FORM_VALUE& shown)
{
    // With values {10, 20, 30} and 30 shown, at becomes 2 and (2 + 1) % 3 is 0, so 10 is returned.
    // A shown value that matches no choice leaves at on 0, which gives the second choice. Where a
    // row has fewer values than choices, the index serves as the value.
    const size_t n = row.choices.size();
    if (n < 2)
        return {};
    size_t at = 0;
    for (size_t i = 0; i < n; i++) {
        const bool same = std::holds_alternative<CString>(shown)
                              ? row.choices[i] == std::get<CString>(shown)
                              : (i < row.values.size() ? row.values[i] : (long long)i) == Integer(shown);
        if (same)
            at = i;
    }
    const size_t next = (at + 1) % n;
    if (std::holds_alternative<CString>(shown))
        return row.choices[next];
    return next < row.values.size() ? (long long)row.values[next] : (long long)next;
}

void Collect(const std::string& dir, std::map<std::string, std::string>& out)
{
    DIR* d = opendir(dir.c_str());
    if (!d)
        return;
    while (dirent* e = readdir(d)) {
        const std::string name = e->d_name;
        if (name == "." || name == "..")
            continue;
        const std::string path = dir + "/" + name;
        struct stat st;
        if (stat(path.c_str(), &st) != 0)
            continue;
        if (S_ISDIR(st.st_mode)) {
            Collect(path, out);
        } else {
            std::ifstream in(path, std::ios::binary);
            std::ostringstream bytes;
            // Streaming an empty file sets the fail bit on bytes but leaves its string empty, so
            // the file still gets an entry, and its appearance or loss shows in a comparison.
            bytes << in.rdbuf();
            out[path] = bytes.str();
        }
    }
    closedir(d);
}

} // namespace

FORM_VALUE OtherValue(const CFormBuilder& form, const FORM_ROW& row)
{
    if (!row.bind || row.kind == FK_STATIC || row.kind == FK_BUTTON)
        return {};
    const FORM_VALUE shown = form.GetControlValue(row.id);
    const FORM_VALUE bound = row.bind->Read();
    switch (row.kind) {
    case FK_CHECK:
        return (long long)(Integer(shown) ? 0 : 1);
    case FK_RADIO:
    case FK_CHOICE:
    case FK_LIST:
        return OtherChoice(row, shown);
    case FK_COMBO:
        if (!std::holds_alternative<CString>(bound))
            return OtherChoice(row, shown);
        return std::get<CString>(shown) + "x";
    case FK_COLOUR: {
        const long long c = Integer(shown) & 0xFFFFFF;
        return (long long)(c == 0x102030 ? 0x405060 : 0x102030);
    }
    case FK_DATE:
        return std::holds_alternative<double>(shown) ? FORM_VALUE(std::get<double>(shown) + 1) : FORM_VALUE(45000.0);
    default:
        break;
    }
    if (std::holds_alternative<CString>(bound))
        return (std::holds_alternative<CString>(shown) ? std::get<CString>(shown) : CString()) + "X";
    // A number: one step on, or back when that leaves the range.
    const bool real = std::holds_alternative<double>(bound);
    const double now = real ? (std::holds_alternative<double>(shown) ? std::get<double>(shown) : 0)
                            : double(Integer(shown));
    const double step = real ? 0.5 : 1;
    // With a range of 0 to 9 and 9 shown, 10 is too high and 8 is returned. With a range of 5 to 5
    // neither 6 nor 4 will do: next falls to 5, equals now, and the row counts as having no other
    // value.
    double next = now + step;
    if (row.range.IsSet() && (next > row.range.high || next < row.range.low))
        next = now - step >= row.range.low ? now - step : row.range.low;
    if (next == now)
        return {};
    return real ? FORM_VALUE(next) : FORM_VALUE((long long)next);
}

std::vector<FORM_CHANGE> ChangeEveryControl(CFormBuilder& form)
{
    std::vector<FORM_CHANGE> changes;
    for (const FORM_ROW& row : form.GetRows()) {
        wxWindow* control = form.FindControl(row.id);
        if (!control || !control->IsEnabled())
            continue;
        const FORM_VALUE other = OtherValue(form, row);
        if (std::holds_alternative<std::monostate>(other))
            continue;
        form.SetControlValue(row.id, other);
        changes.push_back({row.id, form.GetControlValue(row.id), row.bind});
    }
    return changes;
}

std::string Describe(const FORM_VALUE& value)
{
    if (auto* i = std::get_if<long long>(&value))
        return std::to_string(*i);
    if (auto* d = std::get_if<double>(&value)) {
        std::ostringstream out;
        out << *d;
        return out.str();
    }
    if (auto* s = std::get_if<CString>(&value))
        return "\"" + s->Str() + "\"";
    return "nothing";
}

std::vector<std::string> BindingsDiffer(const std::vector<FORM_CHANGE>& changes, bool unchanged)
{
    std::vector<std::string> out;
    for (const FORM_CHANGE& c : changes) {
        const FORM_VALUE held = c.bind->Read();
        // With unchanged false, a binding equal to the set value is passed over and a differing
        // one is reported; with unchanged true it is the reverse. Set 7 and held 5 is thus
        // reported after OK and passed over after Cancel.
        if ((held == c.set) != unchanged)
            continue;
        out.push_back(std::to_string(c.id) + ": set " + Describe(c.set) + ", holds " + Describe(held));
    }
    return out;
}

std::map<std::string, std::string> SettingsFiles()
{
    std::map<std::string, std::string> files;
    if (const char* config = std::getenv("XDG_CONFIG_HOME"))
        Collect(config, files);
    return files;
}

} // namespace uitest
