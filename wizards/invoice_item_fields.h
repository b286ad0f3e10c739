#pragma once
// The fields of an invoice item as the invoice wizards show them: code, description, tax flag and
// rate editable; the numbers taken over from the order or extra and the computed amounts shown
// only. The "Vergi Oranları" button beside the rate does nothing in a wizard.

#include "forms/card_catalog.h"

#include <span>

namespace orvi::wizards {

std::span<const forms::CardField> invoiceItemFields();

} // namespace orvi::wizards
