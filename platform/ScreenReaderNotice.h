#pragma once

class QAccessibleInterface;

// Tells a screen reader that an object's description changed, so it speaks the new one when
// the object has the focus. On the AT-SPI bus the event carries the new description, as the
// AT-SPI event does from other toolkits: Qt 6.4's bridge sends a reference to the object in its
// place, which Orca speaks as nothing. Elsewhere, and before the bridge has its bus, Qt's own
// event goes. Nothing is sent while no screen reader listens.
void tellDescriptionChanged(QAccessibleInterface* object);
