// message_box_fit TITLE: whether the message box titled TITLE, shown by
// another program of the same Windows session, shows all it holds: the box
// wholly within its screen's work area, every control within the box, each
// text control tall and wide enough for its text as it draws it, and the
// buttons below the text. Prints what it measured and the box's text
// (between "text:" and "end of text" lines); the status is 0 when it all
// fits, 1 when not, 2 when there is no such box.
//
// The text is measured in the font of the system's message boxes, which
// both the task dialog and SDL's own box use: a font handle of another
// program cannot be borrowed.

#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

struct Control {
  std::wstring kind;
  std::wstring text;
  LONG style = 0;
  RECT rect{};  // in the box's client coordinates
};

std::string utf8(const std::wstring& text) {
  const int size = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()),
                                       nullptr, 0, nullptr, nullptr);
  std::string bytes(static_cast<std::size_t>(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), bytes.data(), size,
                      nullptr, nullptr);
  return bytes;
}

std::wstring wide(const char* text) {
  const int size = MultiByteToWideChar(CP_UTF8, 0, text, -1, nullptr, 0);
  std::wstring chars(static_cast<std::size_t>(size), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, text, -1, chars.data(), size);
  chars.resize(static_cast<std::size_t>(size > 0 ? size - 1 : 0));
  return chars;
}

std::wstring window_text(HWND window) {
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
  text.resize(
      static_cast<std::size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
  return text;
}

struct Search {
  HWND box;
  std::vector<Control> controls;
};

BOOL CALLBACK add_control(HWND window, LPARAM search_address) {
  auto& search = *reinterpret_cast<Search*>(search_address);
  if (!IsWindowVisible(window)) {
    return TRUE;
  }
  Control control;
  wchar_t kind[64] = {};
  GetClassNameW(window, kind, 64);
  control.kind = kind;
  control.text = window_text(window);
  control.style = GetWindowLongW(window, GWL_STYLE);
  GetWindowRect(window, &control.rect);
  MapWindowPoints(HWND_DESKTOP, search.box, reinterpret_cast<POINT*>(&control.rect), 2);
  search.controls.push_back(control);
  return TRUE;
}

bool inside(const RECT& inner, const RECT& outer) {
  return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
         inner.bottom <= outer.bottom;
}

LONG width(const RECT& rect) { return rect.right - rect.left; }
LONG height(const RECT& rect) { return rect.bottom - rect.top; }

bool is_text(const Control& control) {
  return control.kind == L"Static" && (control.style & SS_TYPEMASK) == SS_LEFT &&
         !control.text.empty();
}

// The size text takes as a static control of that style and width draws it.
SIZE drawn_size(const Control& control, HFONT font) {
  UINT format = DT_CALCRECT | DT_LEFT | DT_WORDBREAK | DT_EXPANDTABS;
  if ((control.style & SS_NOPREFIX) != 0) {
    format |= DT_NOPREFIX;
  }
  if ((control.style & SS_EDITCONTROL) != 0) {
    format |= DT_EDITCONTROL;
  }
  HDC screen = GetDC(nullptr);
  HGDIOBJ previous = SelectObject(screen, font);
  RECT bounds{0, 0, width(control.rect), 0};
  DrawTextW(screen, control.text.c_str(), -1, &bounds, format);
  SelectObject(screen, previous);
  ReleaseDC(nullptr, screen);
  return SIZE{width(bounds), height(bounds)};
}

void print_rect(const char* what, const RECT& rect) {
  std::printf("%s %ldx%ld at (%ld, %ld)\n", what, width(rect), height(rect), rect.left, rect.top);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: message_box_fit TITLE\n");
    return 2;
  }
  // Coordinates as the game's, which is DPI-aware, has them.
  SetProcessDPIAware();
  Search search{FindWindowW(nullptr, wide(argv[1]).c_str()), {}};
  if (search.box == nullptr) {
    std::printf("no window titled \"%s\"\n", argv[1]);
    return 2;
  }
  EnumChildWindows(search.box, add_control, reinterpret_cast<LPARAM>(&search));

  std::vector<std::string> faults;
  RECT box{};
  GetWindowRect(search.box, &box);
  MONITORINFO monitor{};
  monitor.cbSize = sizeof(monitor);
  GetMonitorInfoW(MonitorFromWindow(search.box, MONITOR_DEFAULTTONEAREST), &monitor);
  print_rect("box", box);
  print_rect("work area", monitor.rcWork);
  if (!inside(box, monitor.rcWork)) {
    faults.push_back("the box reaches beyond the work area");
  }
  RECT client{};
  GetClientRect(search.box, &client);
  print_rect("client area", client);

  NONCLIENTMETRICSW metrics{};
  metrics.cbSize = sizeof(metrics);
  SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0);
  HFONT font = CreateFontIndirectW(&metrics.lfMessageFont);

  LONG text_bottom = 0;
  int texts = 0;
  int buttons = 0;
  std::wstring shown;
  for (const Control& control : search.controls) {
    const std::string kind = utf8(control.kind);
    print_rect(kind.c_str(), control.rect);
    if (!inside(control.rect, client)) {
      faults.push_back(kind + " reaches beyond the box");
    }
    if (is_text(control)) {
      ++texts;
      const SIZE needed = drawn_size(control, font);
      std::printf("  its text needs %ldx%ld\n", needed.cx, needed.cy);
      if (needed.cx > width(control.rect) || needed.cy > height(control.rect)) {
        faults.push_back("the text needs more room than its control has");
      }
      text_bottom = control.rect.bottom > text_bottom ? control.rect.bottom : text_bottom;
      shown += control.text;
    }
  }
  for (const Control& control : search.controls) {
    if (control.kind == L"Button") {
      ++buttons;
      if (control.rect.top < text_bottom) {
        faults.push_back("a button stands over the text");
      }
    }
  }
  DeleteObject(font);
  if (texts == 0) {
    faults.push_back("no text control");
  }
  if (buttons == 0) {
    faults.push_back("no button");
  }
  std::printf("text:\n%s\nend of text\n", utf8(shown).c_str());
  for (const std::string& fault : faults) {
    std::printf("does not fit: %s\n", fault.c_str());
  }
  std::fflush(stdout);
  return faults.empty() ? 0 : 1;
}
