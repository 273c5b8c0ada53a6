// CChartData: one series of the script's statistics charts: a title, the axis titles,
// values and their labels.
#pragma once

#include "platform/base/CString.h"

#include <vector>

class CDC;

class CChartData {
public:
    virtual ~CChartData() = default;

    CString title, xTitle, yTitle;

    // n = 0 frees everything; otherwise n items, every value 0 and every label empty.
    void SetSize(int n);
    int GetCount() const { return int(m_values.size()); }
    void Clear();
    int Sum() const;
    int Max() const;
    int GetValue(int i) const { return m_values[i]; }
    void SetValue(int i, int v) { m_values[i] = v; }
    void AddValue(int i, int v) { m_values[i] += v; }
    const CString& GetLabel(int i) const { return m_labels[i]; }
    void SetLabel(int i, const CString& label) { m_labels[i] = label; }
    // Appends an item.
    void Add(int value, const CString& label);
    // The widest label's width on the DC.
    int GetWidestLabel(CDC& dc) const;
    // Largest first, labels moving with their values; equal values keep their order.
    void SortDescending();
    // Sorts; of more than n items keeps those from the top while each is at least the
    // sum of those kept so far divided by 8 (the first two always), at most n.
    void KeepTop(int n);

private:
    std::vector<int> m_values;
    std::vector<CString> m_labels;
};
