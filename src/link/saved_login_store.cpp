/*
 * Keeps the saved login on disk encrypted and reads it back. A sealed file is a marker followed by
 * the Base64 of nonce, ciphertext and tag; sealSavedLogin builds it and openSavedLogin takes it
 * apart. readSavedLoginFile and writeSavedLoginFile add the path in s.lfile and the key store's
 * key. Both directions share the constants below, so changing one makes files already written
 * unreadable.
 */
#include "link/saved_login_store.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <openssl/evp.h>

#include "platform/keystore.h"
#include "shell/app_state.h"

namespace ozlet {

namespace {

const QByteArray kMagic = QByteArrayLiteral("OZSL1\n");
// Authenticated along with the text but not stored in the file; both directions must supply the
// same bytes or the tag check fails.
const QByteArray kAad = QByteArrayLiteral("ozlet saved login");
constexpr int kNonceBytes = 12;
constexpr int kTagBytes = 16;
constexpr int kKeyBytes = 32;

// Frees the context on every early return; freeing a null one is harmless. Do not copy this
// struct, as both copies would free the same context.
struct CipherCtx {
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    ~CipherCtx() { EVP_CIPHER_CTX_free(ctx); }
};

const auto* uc(const QByteArray& b) {
    return reinterpret_cast<const unsigned char*>(b.constData());
}
auto* uc(QByteArray& b) {
    return reinterpret_cast<unsigned char*>(b.data());
}

} // namespace

QByteArray sealSavedLogin(const QByteArray& key, const QString& text) {
    // OpenSSL reads 32 key bytes whatever the array's size, so another length must be stopped
    // here. The empty result means failure to the caller.
    if (key.size() != kKeyBytes)
        return QByteArray();
    const QByteArray plain = text.toUtf8();
    QByteArray nonce(kNonceBytes, Qt::Uninitialized);
    // GCM must not see the same nonce twice under one key, so each sealing draws a new one.
    QRandomGenerator::system()->generate(nonce.begin(), nonce.end());

    CipherCtx c;
    QByteArray out(plain.size() + 16, Qt::Uninitialized);
    QByteArray tag(kTagBytes, Qt::Uninitialized);
    int len = 0;
    int total = 0;
    // The order matters: nonce length, then key and nonce, then the associated data (null output),
    // then the text. Each call overwrites len, which ends up as the text's count.
    if (!c.ctx || EVP_EncryptInit_ex(c.ctx, EVP_aes_256_gcm(), nullptr, nullptr, nullptr) != 1 ||
        EVP_CIPHER_CTX_ctrl(c.ctx, EVP_CTRL_GCM_SET_IVLEN, kNonceBytes, nullptr) != 1 ||
        EVP_EncryptInit_ex(c.ctx, nullptr, nullptr, uc(key), uc(nonce)) != 1 ||
        EVP_EncryptUpdate(c.ctx, nullptr, &len, uc(kAad), static_cast<int>(kAad.size())) != 1 ||
        EVP_EncryptUpdate(c.ctx, uc(out), &len, uc(plain), static_cast<int>(plain.size())) != 1)
        return QByteArray();
    total = len;
    if (EVP_EncryptFinal_ex(c.ctx, uc(out) + total, &len) != 1)
        return QByteArray();
    total += len;
    out.truncate(total);
    if (EVP_CIPHER_CTX_ctrl(c.ctx, EVP_CTRL_GCM_GET_TAG, kTagBytes, uc(tag)) != 1)
        return QByteArray();
    // A text of 40 bytes makes 12 + 40 + 16 = 68 raw bytes, 92 Base64 characters, and 98 bytes
    // with the marker.
    return kMagic + (nonce + out + tag).toBase64();
}

SavedLoginFile openSavedLogin(const QByteArray& key, const QByteArray& file) {
    SavedLoginFile result;
    // Null gives "not found". An empty but non-null array falls through to the plain form and is
    // found with an empty text.
    if (file.isNull())
        return result;
    if (!file.startsWith(kMagic)) {
        result.found = true;
        result.text = QString::fromUtf8(file);
        return result;
    }
    // Set before anything can fail, so a sealed file that does not open is still told apart from a
    // plain one.
    result.protectedForm = true;
    const QByteArray raw = QByteArray::fromBase64(file.mid(kMagic.size()).trimmed());
    if (key.size() != kKeyBytes || raw.size() < kNonceBytes + kTagBytes)
        return result;
    const QByteArray nonce = raw.left(kNonceBytes);
    const QByteArray body = raw.mid(kNonceBytes, raw.size() - kNonceBytes - kTagBytes);
    QByteArray tag = raw.right(kTagBytes);

    CipherCtx c;
    QByteArray plain(body.size() + 16, Qt::Uninitialized);
    int len = 0;
    int total = 0;
    if (!c.ctx || EVP_DecryptInit_ex(c.ctx, EVP_aes_256_gcm(), nullptr, nullptr, nullptr) != 1 ||
        EVP_CIPHER_CTX_ctrl(c.ctx, EVP_CTRL_GCM_SET_IVLEN, kNonceBytes, nullptr) != 1 ||
        EVP_DecryptInit_ex(c.ctx, nullptr, nullptr, uc(key), uc(nonce)) != 1 ||
        EVP_DecryptUpdate(c.ctx, nullptr, &len, uc(kAad), static_cast<int>(kAad.size())) != 1 ||
        EVP_DecryptUpdate(c.ctx, uc(plain), &len, uc(body), static_cast<int>(body.size())) != 1)
        return result;
    total = len;
    // The tag has to be set before the final call, which compares it. Until that succeeds the
    // decrypted bytes are unverified, so they stay out of the result.
    if (EVP_CIPHER_CTX_ctrl(c.ctx, EVP_CTRL_GCM_SET_TAG, kTagBytes, uc(tag)) != 1 ||
        EVP_DecryptFinal_ex(c.ctx, uc(plain) + total, &len) != 1)
        return result;
    total += len;
    plain.truncate(total);
    result.found = true;
    result.text = QString::fromUtf8(plain);
    return result;
}

SavedLoginFile readSavedLoginFile(AppState& s) {
    FileStore* files = s.platform.files;
    if (s.lfile.isEmpty())
        return SavedLoginFile();
    // Without a key store the key is empty: a plain file can still be read, a sealed one comes
    // back as not found.
    const QByteArray key = s.platform.keystore ? s.platform.keystore->appKey() : QByteArray();
    return openSavedLogin(key, files->read(FileStore::Root::AppStorage, s.lfile));
}

bool writeSavedLoginFile(AppState& s, const QString& text) {
    FileStore* files = s.platform.files;
    if (s.lfile.isEmpty() || !s.platform.keystore)
        return false;
    const QByteArray sealed = sealSavedLogin(s.platform.keystore->appKey(), text);
    if (sealed.isEmpty())
        return false;
    const QString path = files->absolutePath(FileStore::Root::AppStorage, s.lfile);
    const QString folder = QFileInfo(path).absolutePath();
    files->makeDir(FileStore::Root::AppStorage, QFileInfo(s.lfile).path());
    // The folder is narrowed before the write; the file's own permissions must wait until the file
    // exists.
    QFile::setPermissions(folder,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    if (!files->write(FileStore::Root::AppStorage, s.lfile, sealed))
        return false;
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return true;
}

void sealPlainSavedLogin(AppState& s, const SavedLoginFile& file) {
    if (file.found && !file.protectedForm && !file.text.isEmpty())
        writeSavedLoginFile(s, file.text);
}

} // namespace ozlet
