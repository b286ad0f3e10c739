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

// The order holding the file comes forward on "Siparişin Dosyaları" with that file current.
// An unreadable file or a database error changes nothing and says nothing.
void showOrderOfFile(store::TORVI_DM& dm, store::MainWindowPort& window, const QString& filePath);

// Fills the current order's file record from the file (a new record when the order has none):
// digest, name and folder. When another file record holds the same contents already, the user is
// asked first; No leaves the record as it was. Nothing is posted.
void browseOrderFile(store::TORVI_DM& dm, const QString& filePath, QWidget* owner);

} // namespace orvi::search
