#pragma once
// Orders found by their files: a file is known by the SHA-1 digest of its contents, whatever its
// name or place.

#include <QString>
#include <optional>

class QWidget;

namespace orvi::store {
class MainWindowPort;
class TORVI_DM;
} // namespace orvi::store

namespace orvi::search {

// The order a file with this digest is attached to (the first the server names); none when no
// order holds it.
std::optional<qint64> orderHoldingFile(store::TORVI_DM& dm, const QString& digest);

// The file's digest is taken off the user-interface thread; a large file shows a progress dialog
// over `owner` that can cancel it (search/file_digest_progress.h).

// The order holding the file comes forward on "Siparişin Dosyaları" with that file current.
// An unreadable file, a cancelled digest or a database error changes nothing and says nothing.
void showOrderOfFile(store::TORVI_DM& dm, store::MainWindowPort& window, const QString& filePath, QWidget* owner);

// Fills the current order's file record from the file (a new record when the order has none):
// digest, name and folder. When another file record holds the same contents already, the user is
// asked first; No leaves the record as it was. Nothing is posted. A cancelled digest, or a file
// that cannot be read (FileReadError), leaves the records as they were.
void browseOrderFile(store::TORVI_DM& dm, const QString& filePath, QWidget* owner);

} // namespace orvi::search
