#pragma once
// What the program does when the user works a field, found by the name the field's definition
// gives (CardField::behaviour). The module owning the behaviour registers it under that name with
// the events it answers; the card builder and the wizard pages join every control whose field
// names one. So a card and the wizards showing the same field share its behaviour, and nobody
// looks a control up by its object name.
//
//   host.fieldBehaviours().add(u"invoiceItem.taxRate", FieldEvent::Left, *this, [this] { taxRateLeft(); });
//   {.caption = u"KDV Oranı", .column = u"INV_ITEMS_TAX_RATE", ..., .behaviour = u"invoiceItem.taxRate"}
//
// Order does not matter: a behaviour registered after a control was joined reaches it too. A
// handler runs only while its owner lives.

#include <QPointer>
#include <QString>
#include <QStringView>
#include <functional>
#include <vector>

class QObject;
class QWidget;

namespace orvi::forms {

struct CardField;

enum class FieldEvent {
    Left,      // the focus left a data-aware control for another control, its value written
    Chosen,    // the user chose an entry of a lookup
    ClosedUp,  // a lookup's list closed again (chosen or not; also an empty list at once)
    Clicked,   // a button or a grid cell clicked; a data-aware edit pressed with the mouse
    Stepped,   // an up or down arrow key released in a lookup (the keys that step its entries)
};

class FieldBehaviours {
public:
    FieldBehaviours() = default;
    FieldBehaviours(const FieldBehaviours&) = delete;
    FieldBehaviours& operator=(const FieldBehaviours&) = delete;

    // Every control joined under `name`, now and later, runs `handler` on `event` while `owner`
    // lives.
    void add(QStringView name, FieldEvent event, QObject& owner, std::function<void()> handler);
    // Joins the control made for the field to the behaviour it names (nothing when it names none).
    void join(const CardField& field, QWidget& control);
    // Whether anything is registered under the name.
    bool has(QStringView name) const;
    // Whether the widget is, or lies within, a control joined under the name.
    bool joins(QStringView name, const QWidget* widget) const;

private:
    struct Handler {
        QString name;
        FieldEvent event;
        QPointer<QObject> owner;
        std::function<void()> run;
    };
    struct Joined {
        QString name;
        QPointer<QWidget> control;
    };
    static void connect(const Handler& handler, QWidget& control);

    std::vector<Handler> handlers_;
    std::vector<Joined> joined_;
};

} // namespace orvi::forms
