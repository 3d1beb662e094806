// The app's own entry points for the libcrypto functions the saved login's cipher calls: the
// app does not link libcrypto, which would be loaded and relocated at every start before the
// window shows. Built into the app only; the core library and the tests link libcrypto.
#include <openssl/evp.h>
#include <openssl/opensslv.h>

#include <QtGlobal>

#include "platform/on_demand.h"

namespace {

void* cryptoLibrary() {
    // The major version the headers describe.
    static void* const handle =
        ozlet::ondemand::open("libcrypto.so." QT_STRINGIFY(OPENSSL_VERSION_MAJOR));
    return handle;
}

} // namespace

#define OZLET_CRYPTO(ret, name, params, args)                                                      \
    OZLET_ON_DEMAND(cryptoLibrary(), ret, name, params, args)

OZLET_CRYPTO(EVP_CIPHER_CTX*, EVP_CIPHER_CTX_new, (void), (fn))
OZLET_CRYPTO(void, EVP_CIPHER_CTX_free, (EVP_CIPHER_CTX * ctx), (fn, ctx))
OZLET_CRYPTO(int, EVP_CIPHER_CTX_ctrl, (EVP_CIPHER_CTX * ctx, int type, int arg, void* ptr),
             (fn, ctx, type, arg, ptr))
OZLET_CRYPTO(const EVP_CIPHER*, EVP_aes_256_gcm, (void), (fn))
OZLET_CRYPTO(int, EVP_EncryptInit_ex,
             (EVP_CIPHER_CTX * ctx, const EVP_CIPHER* cipher, ENGINE* impl,
              const unsigned char* key, const unsigned char* iv),
             (fn, ctx, cipher, impl, key, iv))
OZLET_CRYPTO(int, EVP_EncryptUpdate,
             (EVP_CIPHER_CTX * ctx, unsigned char* out, int* outl, const unsigned char* in,
              int inl),
             (fn, ctx, out, outl, in, inl))
OZLET_CRYPTO(int, EVP_EncryptFinal_ex, (EVP_CIPHER_CTX * ctx, unsigned char* out, int* outl),
             (fn, ctx, out, outl))
OZLET_CRYPTO(int, EVP_DecryptInit_ex,
             (EVP_CIPHER_CTX * ctx, const EVP_CIPHER* cipher, ENGINE* impl,
              const unsigned char* key, const unsigned char* iv),
             (fn, ctx, cipher, impl, key, iv))
OZLET_CRYPTO(int, EVP_DecryptUpdate,
             (EVP_CIPHER_CTX * ctx, unsigned char* out, int* outl, const unsigned char* in,
              int inl),
             (fn, ctx, out, outl, in, inl))
OZLET_CRYPTO(int, EVP_DecryptFinal_ex, (EVP_CIPHER_CTX * ctx, unsigned char* out, int* outl),
             (fn, ctx, out, outl))
