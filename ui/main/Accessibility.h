#pragma once

class frmmain;
struct frmmainControls;

// Puts the main window's own accessible interfaces into Qt's accessibility. Called before the
// window makes its first control, as often as windows are made; it installs them once.
void installAccessibility();

// Names the controls that Qt describes by itself, and tells screen readers of the changes that
// Qt cannot see. Costs next to nothing while no screen reader listens.
void describeForAccessibility(frmmain& window, const frmmainControls& controls);
