/*
 * Reads and writes single options in an INI file, making a new QSettings at each call. A path
 * first becomes a SettingsName, which must outlive the QSettings made from it, because the name
 * may lead through a descriptor that the SettingsName holds open. Reads fall back to a default
 * when the path is empty, the folder cannot be opened or QSettings reports an error. Writes make
 * the folders first, then sync and report the status.
 */
#include "ui/main/UserSettings.h"

#include <QFile>
#include <QSettings>
#include <QString>

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const char* const kFolder = "tintwell";
const char* const kFileName = "tintwell.conf";
const QString kSnapKey = QStringLiteral("Picker/snapToWebSafe");

// A file name as QSettings takes it. A QString cannot hold every byte a Linux path may have, so
// a folder whose name is not UTF-8 is reached through a descriptor of it instead.
class SettingsName {
public:
    explicit SettingsName(const std::filesystem::path& file) {
        const QByteArray raw(file.c_str());
        const QString decoded = QFile::decodeName(raw);
        // The round trip shows whether the QString kept every byte: a lone byte FF decodes to
        // U+FFFD, which encodes as EF BF BD, so the comparison fails and the descriptor is used.
        if (QFile::encodeName(decoded) == raw) {
            name_ = decoded;
            return;
        }
        // O_PATH needs no read permission on the folder itself, and O_CLOEXEC keeps the descriptor
        // out of programs started later.
        folder_ = ::open(file.parent_path().c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
        if (folder_ >= 0) {
            // Descriptor 7 gives "/proc/self/fd/7/tintwell.conf", which is plain text whatever
            // bytes the folder's name has.
            name_ = QStringLiteral("/proc/self/fd/%1/").arg(folder_) +
                    QFile::decodeName(file.filename().c_str());
        }
    }
    ~SettingsName() {
        if (folder_ >= 0) {
            ::close(folder_);
        }
    }
    // A copy would close the same descriptor a second time.
    SettingsName(const SettingsName&) = delete;
    SettingsName& operator=(const SettingsName&) = delete;

    // Empty when the folder could not be opened.
    const QString& name() const { return name_; }

private:
    QString name_;
    int folder_ = -1;
};

// Missing parents are made private as well, as for color.ini's folder.
void makeFolders(const std::filesystem::path& folder) {
    std::filesystem::path partial;
    for (const auto& part : folder) {
        partial /= part;
        // An existing folder is the usual case and keeps its mode. Any other error ends the walk
        // unreported; the caller learns of it when the file cannot be reached or written.
        if (::mkdir(partial.c_str(), 0700) != 0 && errno != EEXIST) {
            return;
        }
    }
}

} // namespace

std::filesystem::path UserSettings::fileIn(const std::filesystem::path& userConfigDirectory) {
    return userConfigDirectory / kFolder / kFileName;
}

bool UserSettings::snapToWebSafe() const {
    if (file_.empty()) {
        return true;
    }
    const SettingsName file(file_);
    if (file.name().isEmpty()) {
        return true;
    }
    const QSettings settings(file.name(), QSettings::IniFormat);
    if (settings.status() != QSettings::NoError) {
        return true;
    }
    // A missing key gives an empty text, which counts as on.
    return settings.value(kSnapKey).toString() != QLatin1String("false");
}

bool UserSettings::setSnapToWebSafe(bool on) const {
    if (file_.empty()) {
        return false;
    }
    makeFolders(file_.parent_path());
    const SettingsName file(file_);
    if (file.name().isEmpty()) {
        return false;
    }
    QSettings settings(file.name(), QSettings::IniFormat);
    settings.setValue(kSnapKey, on);
    // Writes now; left to the destructor, a failed write would come after the status was read.
    settings.sync();
    return settings.status() == QSettings::NoError;
}

std::optional<std::string> UserSettings::value(std::string_view key) const {
    if (file_.empty()) {
        return std::nullopt;
    }
    const SettingsName file(file_);
    if (file.name().isEmpty()) {
        return std::nullopt;
    }
    const QSettings settings(file.name(), QSettings::IniFormat);
    const QString name = QString::fromUtf8(key.data(), qsizetype(key.size()));
    if (settings.status() != QSettings::NoError || !settings.contains(name)) {
        return std::nullopt;
    }
    // An unquoted comma makes QSettings read a list.
    const QVariant stored = settings.value(name);
    // An unquoted 1,2 arrives as the list "1", "2" and is joined to "1,2" again.
    const QString text = stored.typeId() == QMetaType::QStringList
                             ? stored.toStringList().join(QLatin1Char(','))
                             : stored.toString();
    return text.toStdString();
}

bool UserSettings::setValue(std::string_view key, std::string_view value) {
    if (file_.empty()) {
        return false;
    }
    makeFolders(file_.parent_path());
    const SettingsName file(file_);
    if (file.name().isEmpty()) {
        return false;
    }
    QSettings settings(file.name(), QSettings::IniFormat);
    settings.setValue(QString::fromUtf8(key.data(), qsizetype(key.size())),
                      QString::fromUtf8(value.data(), qsizetype(value.size())));
    settings.sync();
    return settings.status() == QSettings::NoError;
}
