#pragma once

#include "popup/AutocompleteViewModel.h"

#include <QQmlEngine>

namespace quorvel {

// The popup's view model as a QML type of this module, so that the list view is checked and
// compiled against its properties; the view model itself knows nothing of QML.
struct AutocompleteViewModelType {
    Q_GADGET
    QML_FOREIGN(quorvel::AutocompleteViewModel)
    QML_NAMED_ELEMENT(AutocompleteViewModel)
    QML_UNCREATABLE("Made by the application")
};

} // namespace quorvel
