#pragma once

struct xcb_connection_t;

// The running application's connection to its X server; none off X11.
xcb_connection_t* x11Connection();
