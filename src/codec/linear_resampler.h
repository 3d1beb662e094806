#pragma once

#include <QList>

namespace ozlet {

// Mono float samples from one rate to another by linear interpolation, event by event: the
// position between two events carries over, so a stream cut into any pieces gives the same
// output.
class LinearResampler {
public:
    LinearResampler(int fromRate, int toRate)
        : m_step(fromRate > 0 && toRate > 0 ? double(fromRate) / double(toRate) : 1.0) {}

    void push(const float* in, qsizetype count, QList<float>& out) {
        for (qsizetype i = 0; i < count; ++i) {
            const float next = in[i];
            if (!m_primed) {
                m_prev = next;
                m_primed = true;
                continue;
            }
            // Output positions between the previous sample (0) and this one (1).
            while (m_pos < 1.0) {
                out.append(float(m_prev + (next - m_prev) * m_pos));
                m_pos += m_step;
            }
            m_pos -= 1.0;
            m_prev = next;
        }
    }

private:
    double m_step;
    double m_pos = 0.0;
    float m_prev = 0.0f;
    bool m_primed = false;
};

} // namespace ozlet
