/* winput: a virtual pointer/keyboard for headless compositors.
 * Reads lines from stdin: "move X Y" (absolute, output pixels), "down B", "up B", "click B"
 * (B = 1 left, 2 middle, 3 right), "key CODE" (evdev keycode press+release, KWin only),
 * "keydown CODE", "keyup CODE", "sleep MS". Uses zwlr_virtual_pointer_v1 (wlroots) or
 * org_kde_kwin_fake_input (KWin). Env WINPUT_W/WINPUT_H: output extent (default 1024x768).
 * On wlroots, env WINPUT_KEYMAP names an XKB keymap file: keys then go through one
 * zwp_virtual_keyboard_v1 made at start (a keyboard made per key, as wtype does, ends the
 * popup grabs that menus hold). */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>
#include <time.h>
#include <wayland-client.h>
#include "wlr-virtual-pointer-unstable-v1.h"
#include "fake-input.h"
#include "virtual-keyboard-unstable-v1.h"
#include <fcntl.h>
#include <sys/stat.h>
static struct zwlr_virtual_pointer_manager_v1 *vpm; static struct org_kde_kwin_fake_input *fi;
static struct wl_seat *seat; static struct zwp_virtual_keyboard_manager_v1 *vkm;
static void reg(void *d, struct wl_registry *r, uint32_t n, const char *i, uint32_t v) {
  (void)d;
  if (!strcmp(i, zwlr_virtual_pointer_manager_v1_interface.name)) vpm = wl_registry_bind(r, n, &zwlr_virtual_pointer_manager_v1_interface, 1);
  else if (!strcmp(i, org_kde_kwin_fake_input_interface.name)) fi = wl_registry_bind(r, n, &org_kde_kwin_fake_input_interface, v < 4 ? v : 4);
  else if (!strcmp(i, zwp_virtual_keyboard_manager_v1_interface.name)) vkm = wl_registry_bind(r, n, &zwp_virtual_keyboard_manager_v1_interface, 1);
  else if (!strcmp(i, "wl_seat") && !seat) seat = wl_registry_bind(r, n, &wl_seat_interface, 1);
}
static void rem(void *d, struct wl_registry *r, uint32_t n) { (void)d; (void)r; (void)n; }
static const struct wl_registry_listener rl = {reg, rem};
static uint32_t now(void) { struct timespec t; clock_gettime(CLOCK_MONOTONIC, &t); return t.tv_sec * 1000 + t.tv_nsec / 1000000; }
int main(void) {
  struct wl_display *dpy = wl_display_connect(NULL);
  if (!dpy) { fprintf(stderr, "winput: no display\n"); return 1; }
  wl_registry_add_listener(wl_display_get_registry(dpy), &rl, NULL);
  wl_display_roundtrip(dpy);
  int W = getenv("WINPUT_W") ? atoi(getenv("WINPUT_W")) : 1024, H = getenv("WINPUT_H") ? atoi(getenv("WINPUT_H")) : 768;
  struct zwlr_virtual_pointer_v1 *vp = NULL;
  if (vpm) vp = zwlr_virtual_pointer_manager_v1_create_virtual_pointer(vpm, seat);
  else if (fi) org_kde_kwin_fake_input_authenticate(fi, "winput", "tests");
  else { fprintf(stderr, "winput: neither virtual pointer nor fake input\n"); return 1; }
  struct zwp_virtual_keyboard_v1 *vk = NULL;
  const char *keymap = getenv("WINPUT_KEYMAP");
  if (vkm && !fi && keymap && *keymap) {
    int fd = open(keymap, O_RDONLY | O_CLOEXEC); struct stat st;
    if (fd < 0 || fstat(fd, &st) != 0) { fprintf(stderr, "winput: no keymap at %s\n", keymap); return 1; }
    vk = zwp_virtual_keyboard_manager_v1_create_virtual_keyboard(vkm, seat);
    /* WL_KEYBOARD_KEYMAP_FORMAT_XKB_V1; the file ends in the NUL the size counts. */
    zwp_virtual_keyboard_v1_keymap(vk, 1, fd, (uint32_t)st.st_size);
    close(fd);
  }
  wl_display_roundtrip(dpy);
  fprintf(stderr, "winput: ready (%s%s)\n", vp ? "wlr virtual pointer" : "kwin fake input", vk ? ", virtual keyboard" : "");
  char line[256];
  while (fgets(line, sizeof line, stdin)) {
    int a = 0, b = 0; char cmd[32];
    if (sscanf(line, "%31s %d %d", cmd, &a, &b) < 1) continue;
    uint32_t btn = 0x110 + (a == 3 ? 1 : a == 2 ? 2 : 0);
    if (!strcmp(cmd, "move")) {
      if (vp) { zwlr_virtual_pointer_v1_motion_absolute(vp, now(), a, b, W, H); zwlr_virtual_pointer_v1_frame(vp); }
      else org_kde_kwin_fake_input_pointer_motion_absolute(fi, wl_fixed_from_int(a), wl_fixed_from_int(b));
    } else if (!strcmp(cmd, "down") || !strcmp(cmd, "up") || !strcmp(cmd, "click")) {
      int states[2] = {cmd[0] == 'u' ? 0 : 1, 0}; int n = !strcmp(cmd, "click") ? 2 : 1;
      for (int k = 0; k < n; ++k) {
        if (vp) { zwlr_virtual_pointer_v1_button(vp, now(), btn, states[k]); zwlr_virtual_pointer_v1_frame(vp); }
        else org_kde_kwin_fake_input_button(fi, btn, states[k]);
        wl_display_roundtrip(dpy); if (n == 2 && k == 0) usleep(50000);
      }
    } else if (!strcmp(cmd, "key") || !strcmp(cmd, "keydown") || !strcmp(cmd, "keyup")) {
      if (!fi && !vk) { fprintf(stderr, "winput: keys need fake input or WINPUT_KEYMAP\n"); continue; }
      if (strcmp(cmd, "keyup")) { if (fi) org_kde_kwin_fake_input_keyboard_key(fi, a, 1); else zwp_virtual_keyboard_v1_key(vk, now(), a, 1); }
      if (!strcmp(cmd, "key")) { wl_display_roundtrip(dpy); usleep(30000); }
      if (strcmp(cmd, "keydown")) { if (fi) org_kde_kwin_fake_input_keyboard_key(fi, a, 0); else zwp_virtual_keyboard_v1_key(vk, now(), a, 0); }
    } else if (!strcmp(cmd, "sleep")) { wl_display_roundtrip(dpy); usleep(a * 1000); }
    wl_display_roundtrip(dpy);
    fprintf(stdout, "ok\n"); fflush(stdout);
  }
  return 0;
}
