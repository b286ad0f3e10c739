#pragma once
// The anniversary-type prompt (TfrmPromptForAddingAnniversary, "Yıldönümü Ekle"): which kind of
// anniversary to add — "Müşteri yıldönümü" (chosen at every showing), "Müşteri temas kişisi doğum
// günü" or "Tercüman doğum günü". "Tamam" hands the choice on and the prompt stays open, so that
// more anniversaries can follow; "İptal" or Esc closes it. Enter moves the focus on.

#include "organizer/schedule_tables.h"

#include <QDialog>

#include <functional>

class QRadioButton;

namespace orvi::organizer {

class AnniversaryTypePrompt : public QDialog {
    Q_OBJECT
public:
    // `chosen` runs at every "Tamam" with the chosen kind of person.
    AnniversaryTypePrompt(std::function<void(AnniversarySource)> chosen, QWidget* parent = nullptr);

    AnniversarySource choice() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::function<void(AnniversarySource)> chosen_;
    QRadioButton* client_;
    QRadioButton* contact_;
    QRadioButton* translator_;
};

} // namespace orvi::organizer
