// The app's own entry points for the Speex and speexdsp functions the call audio calls: the app
// does not link them, as they would be loaded and relocated at every start before the window
// shows. Built into the app only; the core library and the tests link Speex.
#include <speex/speex.h>
#include <speex/speex_echo.h>
#include <speex/speex_preprocess.h>
#include <speex/speex_resampler.h>

#include "platform/on_demand.h"

// The header turns the narrowband case into a reference to Speex's data; the entry point is the
// function itself.
#undef speex_lib_get_mode

namespace {

// Opens libspeex on the first call and returns the same handle from then on. C++ initialises a
// local static once even when two threads arrive together, the later one waiting for the first.
// Whatever the first open returned is kept for the life of the process, so a failed open is not
// tried again here.
void* speexLibrary() {
    static void* const handle = ozlet::ondemand::open("libspeex.so.1");
    return handle;
}

// Kept apart from speexLibrary() so that a codec call does not bring in libspeexdsp, nor an echo,
// preprocess or resampler call libspeex.
void* dspLibrary() {
    static void* const handle = ozlet::ondemand::open("libspeexdsp.so.1");
    // The .so.1 suffix names the library's binary interface. The entry points below follow the
    // installed headers, so changing this number means checking their signatures against the new
    // library too.
    return handle;
}

} // namespace

// Pastes lib onto Library() to pick the handle: speex gives speexLibrary(), dsp gives
// dspLibrary(). The params and args lists come in their own parentheses so that their commas do
// not split them into further macro arguments. fn is no parameter of this macro, so
// OZLET_ON_DEMAND has to supply that name.
#define OZLET_SPEEX(lib, ret, name, params, args)                                                  \
    OZLET_ON_DEMAND(lib##Library(), ret, name, params, args)

// Each entry must repeat the header's parameter types exactly, because a differing list would make
// a separate C++ overload instead of the C function that callers link to. The names in args must
// follow the order of params. A new entry also needs the prefix of the library that exports it;
// this one becomes OZLET_ON_DEMAND(speexLibrary(), const SpeexMode*, speex_lib_get_mode, (int
// mode), (fn, mode)).
OZLET_SPEEX(speex, const SpeexMode*, speex_lib_get_mode, (int mode), (fn, mode))
OZLET_SPEEX(speex, void, speex_bits_init, (SpeexBits * bits), (fn, bits))
OZLET_SPEEX(speex, void, speex_bits_destroy, (SpeexBits * bits), (fn, bits))
OZLET_SPEEX(speex, void, speex_bits_reset, (SpeexBits * bits), (fn, bits))
OZLET_SPEEX(speex, int, speex_bits_nbytes, (SpeexBits * bits), (fn, bits))
OZLET_SPEEX(speex, int, speex_bits_remaining, (SpeexBits * bits), (fn, bits))
OZLET_SPEEX(speex, void, speex_bits_read_from, (SpeexBits * bits, const char* bytes, int len),
            (fn, bits, bytes, len))
OZLET_SPEEX(speex, int, speex_bits_write, (SpeexBits * bits, char* bytes, int max_len),
            (fn, bits, bytes, max_len))
OZLET_SPEEX(speex, void*, speex_encoder_init, (const SpeexMode* mode), (fn, mode))
OZLET_SPEEX(speex, int, speex_encoder_ctl, (void* state, int request, void* ptr),
            (fn, state, request, ptr))
OZLET_SPEEX(speex, int, speex_encode, (void* state, float* in, SpeexBits* bits),
            (fn, state, in, bits))
OZLET_SPEEX(speex, void, speex_encoder_destroy, (void* state), (fn, state))
OZLET_SPEEX(speex, void*, speex_decoder_init, (const SpeexMode* mode), (fn, mode))
OZLET_SPEEX(speex, int, speex_decoder_ctl, (void* state, int request, void* ptr),
            (fn, state, request, ptr))
OZLET_SPEEX(speex, int, speex_decode, (void* state, SpeexBits* bits, float* out),
            (fn, state, bits, out))
OZLET_SPEEX(speex, void, speex_decoder_destroy, (void* state), (fn, state))

OZLET_SPEEX(dsp, SpeexEchoState*, speex_echo_state_init, (int frame_size, int filter_length),
            (fn, frame_size, filter_length))
OZLET_SPEEX(dsp, int, speex_echo_ctl, (SpeexEchoState * st, int request, void* ptr),
            (fn, st, request, ptr))
OZLET_SPEEX(dsp, void, speex_echo_cancellation,
            (SpeexEchoState * st, const spx_int16_t* rec, const spx_int16_t* play,
             spx_int16_t* out),
            (fn, st, rec, play, out))
OZLET_SPEEX(dsp, void, speex_echo_state_destroy, (SpeexEchoState * st), (fn, st))
OZLET_SPEEX(dsp, SpeexPreprocessState*, speex_preprocess_state_init,
            (int frame_size, int sampling_rate), (fn, frame_size, sampling_rate))
OZLET_SPEEX(dsp, int, speex_preprocess_ctl, (SpeexPreprocessState * st, int request, void* ptr),
            (fn, st, request, ptr))
OZLET_SPEEX(dsp, int, speex_preprocess_run, (SpeexPreprocessState * st, spx_int16_t* x),
            (fn, st, x))
OZLET_SPEEX(dsp, void, speex_preprocess_state_destroy, (SpeexPreprocessState * st), (fn, st))
OZLET_SPEEX(dsp, SpeexResamplerState*, speex_resampler_init,
            (spx_uint32_t nb_channels, spx_uint32_t in_rate, spx_uint32_t out_rate, int quality,
             int* err),
            (fn, nb_channels, in_rate, out_rate, quality, err))
OZLET_SPEEX(dsp, int, speex_resampler_process_float,
            (SpeexResamplerState * st, spx_uint32_t channel_index, const float* in,
             spx_uint32_t* in_len, float* out, spx_uint32_t* out_len),
            (fn, st, channel_index, in, in_len, out, out_len))
OZLET_SPEEX(dsp, int, speex_resampler_skip_zeros, (SpeexResamplerState * st), (fn, st))
OZLET_SPEEX(dsp, void, speex_resampler_destroy, (SpeexResamplerState * st), (fn, st))
