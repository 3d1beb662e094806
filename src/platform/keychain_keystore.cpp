/*
 * Gets the login key from the system keychain or, failing that, from a key file, and reports
 * through the callback given to prepare(). A timeout runs against the keychain jobs, and whichever
 * reaches finish() first settles the key; later arrivals are ignored. The callback also runs when
 * no key could be had, with an empty key. The timer and the jobs need a running event loop.
 */
#include "platform/keychain_keystore.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QSaveFile>
#include <QTimer>
#include <qt6keychain/keychain.h>

namespace ozlet {

namespace {

const char* const kService = "ozlet";
const char* const kEntry = "saved-login-key";
const char* const kKeyFile = "login.key";
// Keys are stored as base64 text, 44 characters for 32 bytes, and a decoded key of any other
// length is not used.
constexpr int kKeyBytes = 32;

QByteArray freshKey() {
    QByteArray key(kKeyBytes, Qt::Uninitialized);
    // Draws on the operating system's random source, not on a seeded generator whose output could
    // be repeated.
    QRandomGenerator::system()->generate(key.begin(), key.end());
    return key;
}

} // namespace

KeychainKeyStore::KeychainKeyStore(QString keyFolder, QObject* parent)
    : QObject(parent), m_keyFolder(std::move(keyFolder)) {}

QByteArray KeychainKeyStore::keyFromFile(const QString& keyFolder) {
    QDir().mkpath(keyFolder);
    QFile::setPermissions(keyFolder,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    const QString path = keyFolder + QStringLiteral("/") + QLatin1String(kKeyFile);
    QFile in(path);
    if (in.open(QIODevice::ReadOnly)) {
        const QByteArray key = QByteArray::fromBase64(in.readAll().trimmed());
        // A missing, unreadable or damaged file falls through to a new key, which replaces it.
        if (key.size() == kKeyBytes)
            return key;
    }
    const QByteArray key = freshKey();
    QSaveFile out(path);
    // A key that cannot be saved is not handed out, since the next start could not find it again.
    if (!out.open(QIODevice::WriteOnly))
        return QByteArray();
    // Set before the key is written, so that the temporary file is already limited to the owner.
    out.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    out.write(key.toBase64());
    // commit() also fails after a failed write, so the write needs no check of its own.
    if (!out.commit())
        return QByteArray();
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return key;
}

void KeychainKeyStore::prepare(int timeoutMs, std::function<void()> done) {
    m_done = std::move(done);
    m_finished = false;
    // Not cancelled when the keychain answers in time; useFile() then does nothing.
    QTimer::singleShot(timeoutMs, this, [this] { useFile(); });

    auto* read = new QKeychain::ReadPasswordJob(QLatin1String(kService), this);
    read->setAutoDelete(true);
    read->setKey(QLatin1String(kEntry));
    connect(read, &QKeychain::Job::finished, this, [this](QKeychain::Job* job) {
        // The timeout has already settled on the file's key, and the key must not change after the
        // callback has run.
        if (m_finished)
            return;
        auto* r = static_cast<QKeychain::ReadPasswordJob*>(job);
        if (r->error() == QKeychain::NoError) {
            const QByteArray key = QByteArray::fromBase64(r->binaryData());
            if (key.size() == kKeyBytes) {
                finish(key);
                return;
            }
        }
        // Only a missing entry leads to a new key. After any other error an entry may still exist,
        // so it is not overwritten; an entry of the wrong length also ends here, as its error is
        // NoError.
        if (r->error() != QKeychain::EntryNotFound) {
            useFile();
            return;
        }
        // First run with a working Secret Service: store a new key there.
        const QByteArray key = freshKey();
        auto* write = new QKeychain::WritePasswordJob(QLatin1String(kService), this);
        write->setAutoDelete(true);
        write->setKey(QLatin1String(kEntry));
        write->setBinaryData(key.toBase64());
        // The new key is used only once it is stored, so the next start reads the same one.
        connect(write, &QKeychain::Job::finished, this, [this, key](QKeychain::Job* w) {
            if (w->error() == QKeychain::NoError)
                finish(key);
            else
                useFile();
        });
        write->start();
    });
    read->start();
}

void KeychainKeyStore::useFile() {
    // Checked before the call, because keyFromFile() would create a key file even when the
    // keychain has already answered.
    if (!m_finished)
        finish(keyFromFile(m_keyFolder));
}

void KeychainKeyStore::finish(const QByteArray& key) {
    if (m_finished)
        return;
    m_finished = true;
    m_key = key;
    if (m_done) {
        // Moved out and cleared before the call, so the callback may itself call prepare() and set
        // a new one.
        auto done = std::move(m_done);
        m_done = nullptr;
        done();
    }
}

} // namespace ozlet
