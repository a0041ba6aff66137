#pragma once

#include <QString>

// Lets a request for the family face find the installed family standIn, when no installed
// family goes by face already (its own name or one of its other names).
void registerFontStandIn(const QString& face, const QString& standIn);
