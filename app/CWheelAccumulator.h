// CWheelAccumulator: mouse-wheel turns into commands. One accumulator serves the whole
// program, so half notches add up across turns in the same direction.
#pragma once

class CWheelAccumulator {
public:
    enum Action { NONE, LINE_DOWN, LINE_UP, REDUCE_FONT, ENLARGE_FONT };
    // Adds the delta (signed, 120 a notch); `emit` is called once per whole step: with
    // Ctrl a step is 120 (reduce on turns toward the user, enlarge away), else `step`
    // (line down toward the user, line up away).
    template <class Emit> void Turn(int delta, bool ctrl, int step, Emit emit)
    {
        m_total += delta;
        const int unit = ctrl ? 120 : (step > 0 ? step : 30);
        while (m_total <= -unit) {
            m_total += unit;
            emit(ctrl ? REDUCE_FONT : LINE_DOWN);
        }
        while (m_total >= unit) {
            m_total -= unit;
            emit(ctrl ? ENLARGE_FONT : LINE_UP);
        }
    }
    int GetTotal() const { return m_total; }

private:
    int m_total = 0;
};
