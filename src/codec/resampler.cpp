/*
 * Wraps one mono Speex resampler whose filter state lives as long as the object. Without a state,
 * process() hands its input back unchanged.
 */
#include "codec/resampler.h"

#include <speex/speex_resampler.h>

namespace ozlet::codec {

namespace {
constexpr int Quality = 5;
}

Resampler::Resampler(int fromRate, int toRate) : m_from(fromRate), m_to(toRate) {
    if (m_from != m_to && m_from > 0 && m_to > 0) {
        int err = 0;
        m_state = speex_resampler_init(1, spx_uint32_t(m_from), spx_uint32_t(m_to), Quality, &err);
        // Equal rates, a rate of zero or below and a failed start all leave m_state null.
        if (err != RESAMPLER_ERR_SUCCESS)
            m_state = nullptr;
        else
            speex_resampler_skip_zeros(m_state);
    }
}

Resampler::~Resampler() {
    if (m_state)
        speex_resampler_destroy(m_state);
}

QVector<float> Resampler::process(const QVector<float>& in) {
    if (!m_state)
        return in;
    // 320 samples from 16000 to 44100 give 882, plus 16 spare for rounding.
    QVector<float> out(qsizetype(qint64(in.size()) * m_to / m_from + 16));
    spx_uint32_t inLen = spx_uint32_t(in.size());
    spx_uint32_t outLen = spx_uint32_t(out.size());
    speex_resampler_process_float(m_state, 0, in.constData(), &inLen, out.data(), &outLen);
    out.resize(outLen);
    return out;
}

} // namespace ozlet::codec
