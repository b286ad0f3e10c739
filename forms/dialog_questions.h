#pragma once
// The data module's questions answered through the program's message boxes.

#include "controls/dialogs.h"
#include "store/data_module_ports.h"

#include <functional>

namespace orvi::forms {

class DialogQuestions : public store::Questions {
public:
    // `owner` gives the window owning the questions (null: none); it is asked at each question.
    explicit DialogQuestions(std::function<QWidget*()> owner = {}) : owner_(std::move(owner)) {}

    bool askYesNo(const QString& text) override { return orvi::askYesNo(text, owner_ ? owner_() : nullptr); }

private:
    std::function<QWidget*()> owner_;
};

} // namespace orvi::forms
