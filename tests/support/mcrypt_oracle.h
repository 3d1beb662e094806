#pragma once

#include <QByteArray>
#include <mcrypt.h>

namespace ozlet::test {

// libmcrypt as the independent reference for form R; only the tests that link mcrypt include
// this.

// The 32 key bytes of a form-R key: its first 32 bytes, zero-filled.
inline QByteArray zeroFilledKey(const QByteArray& key) {
    QByteArray k = key.left(32);
    k.append(32 - k.size(), '\0');
    return k;
}

// The text with zero bytes appended up to a multiple of 32.
inline QByteArray padded(const QByteArray& text) {
    QByteArray p = text;
    if (p.size() % 32 != 0)
        p.append(32 - p.size() % 32, '\0');
    return p;
}

// libmcrypt's "rijndael-256" in CBC mode. It pads a short key only to 16, 24 or 32 bytes and
// refuses an empty one, so it always gets the 32-byte form; a null result on failure.
inline QByteArray mcryptRun(bool encipher, const QByteArray& key32, const QByteArray& iv,
                            const QByteArray& data) {
    if (data.isEmpty())
        return data;
    char algorithm[] = "rijndael-256";
    char mode[] = "cbc";
    MCRYPT td = mcrypt_module_open(algorithm, nullptr, mode, nullptr);
    if (td == MCRYPT_FAILED)
        return QByteArray();
    QByteArray k = key32;
    QByteArray v = iv;
    QByteArray buf = data;
    if (mcrypt_generic_init(td, k.data(), int(k.size()), v.data()) < 0) {
        mcrypt_module_close(td);
        return QByteArray();
    }
    const int rc = encipher ? mcrypt_generic(td, buf.data(), int(buf.size()))
                            : mdecrypt_generic(td, buf.data(), int(buf.size()));
    mcrypt_generic_deinit(td);
    mcrypt_module_close(td);
    return rc == 0 ? buf : QByteArray();
}

} // namespace ozlet::test
