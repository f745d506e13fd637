// A UI Automation client, as a Windows screen reader is one: it finds a
// top-level window by the end of its caption, asks for the window's UI
// Automation notifications, writes every element under the window (control
// type and name, indented by depth), then listens for the given number of
// seconds and writes each notification's words as they come. Everything goes
// to a UTF-8 file, since Wine does not always pass a program's console
// output on; "listening" in it tells that the tree is written.
//
// Usage: uia_client.exe OUTPUT CAPTION_END SECONDS
#include <windows.h>
// After windows.h: the client interfaces and their identifiers, defined here.
#include <initguid.h>
#include <oleauto.h>
#include <shellapi.h>
#include <uiautomation.h>

#include <atomic>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

std::string Utf8(const wchar_t* text) {
  if (text == nullptr) return {};
  const int size = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
  if (size <= 1) return {};
  std::string out(static_cast<std::size_t>(size - 1), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text, -1, out.data(), size, nullptr, nullptr);
  return out;
}

std::string Hex(HRESULT result) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%08lx", static_cast<unsigned long>(result));
  return text;
}

std::FILE* out_file = nullptr;

void Write(const std::string& line) {
  std::fputs(line.c_str(), out_file);
  std::fputc('\n', out_file);
  std::fflush(out_file);
}

std::string ControlTypeName(CONTROLTYPEID type) {
  static const std::map<CONTROLTYPEID, std::string> names = {
      {UIA_ButtonControlTypeId, "Button"},       {UIA_EditControlTypeId, "Edit"},
      {UIA_ListControlTypeId, "List"},           {UIA_ListItemControlTypeId, "ListItem"},
      {UIA_TextControlTypeId, "Text"},           {UIA_DocumentControlTypeId, "Document"},
      {UIA_WindowControlTypeId, "Window"},       {UIA_PaneControlTypeId, "Pane"},
      {UIA_ScrollBarControlTypeId, "ScrollBar"}, {UIA_GroupControlTypeId, "Group"},
      {UIA_TitleBarControlTypeId, "TitleBar"},   {UIA_MenuBarControlTypeId, "MenuBar"},
      {UIA_CustomControlTypeId, "Custom"},       {UIA_ThumbControlTypeId, "Thumb"},
  };
  const auto found = names.find(type);
  return found != names.end() ? found->second : "ControlType" + std::to_string(type);
}

std::string Name(IUIAutomationElement* element) {
  BSTR name = nullptr;
  if (FAILED(element->get_CurrentName(&name))) return "(no name)";
  std::string text = Utf8(name);
  SysFreeString(name);
  return text;
}

// Writes the element and, depth first, the elements under it (each one's
// children found with a condition that every element meets: Wine 10 has no
// tree walkers).
void Walk(IUIAutomationElement* element, IUIAutomationCondition* every, int depth) {
  CONTROLTYPEID type = 0;
  element->get_CurrentControlType(&type);
  const std::string name = Name(element);
  Write(std::string(static_cast<std::size_t>(depth) * 2, ' ') + ControlTypeName(type) + " \"" + name + "\"");
  if (depth > 8) return;
  IUIAutomationElementArray* children = nullptr;
  const HRESULT result = element->FindAll(TreeScope_Children, every, &children);
  if (FAILED(result)) Write("error: no children (" + Hex(result) + ")");
  if (children == nullptr) return;
  int count = 0;
  children->get_Length(&count);
  for (int i = 0; i < count; ++i) {
    IUIAutomationElement* child = nullptr;
    if (SUCCEEDED(children->GetElement(i, &child)) && child != nullptr) {
      Walk(child, every, depth + 1);
      child->Release();
    }
  }
  children->Release();
}

// Writes each notification. COM interfaces have no virtual
// destructor by design (an object ends itself in Release).
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wnon-virtual-dtor"
class NotificationHandler final : public IUIAutomationNotificationEventHandler {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
    if (iid == __uuidof(IUnknown) || iid == __uuidof(IUIAutomationNotificationEventHandler)) {
      *object = static_cast<IUIAutomationNotificationEventHandler*>(this);
      AddRef();
      return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }
  ULONG STDMETHODCALLTYPE Release() override { return --references_; }

  HRESULT STDMETHODCALLTYPE HandleNotificationEvent(IUIAutomationElement* sender, NotificationKind kind,
                                                    NotificationProcessing processing, BSTR text,
                                                    BSTR activity) override {
    Write("notification kind=" + std::to_string(kind) + " processing=" + std::to_string(processing) +
          " from \"" + (sender != nullptr ? Name(sender) : std::string()) + "\" activity=\"" +
          Utf8(activity) + "\": " + Utf8(text));
    return S_OK;
  }

 private:
  std::atomic<ULONG> references_{1};
};
#pragma GCC diagnostic pop

HWND FindWindowEndingWith(const std::wstring& end) {
  struct Search {
    std::wstring end;
    HWND found = nullptr;
  } search{end};
  EnumWindows(
      [](HWND window, LPARAM context) -> BOOL {
        auto* wanted = reinterpret_cast<Search*>(context);
        std::vector<wchar_t> caption(512);
        const int length = GetWindowTextW(window, caption.data(), static_cast<int>(caption.size()));
        const std::wstring text(caption.data(), static_cast<std::size_t>(length));
        if (IsWindowVisible(window) && text.size() >= wanted->end.size() &&
            text.compare(text.size() - wanted->end.size(), wanted->end.size(), wanted->end) == 0) {
          wanted->found = window;
          return FALSE;
        }
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.found;
}

int Run(const std::vector<std::wstring>& args) {
  const std::wstring caption_end = args[2];
  const int seconds = _wtoi(args[3].c_str());

  HWND window = nullptr;
  for (int tries = 0; tries < 300 && window == nullptr; ++tries) {
    window = FindWindowEndingWith(caption_end);
    if (window == nullptr) Sleep(100);
  }
  if (window == nullptr) {
    Write("error: no window");
    return 1;
  }

  IUIAutomation5* automation = nullptr;
  HRESULT result = CoCreateInstance(CLSID_CUIAutomation8, nullptr, CLSCTX_INPROC_SERVER,
                                    __uuidof(IUIAutomation5), reinterpret_cast<void**>(&automation));
  if (FAILED(result)) {
    Write("error: no IUIAutomation5 (" + Hex(result) + ")");
    return 1;
  }
  IUIAutomationElement* root = nullptr;
  result = automation->ElementFromHandle(window, &root);
  if (FAILED(result) || root == nullptr) {
    Write("error: no element for the window (" + Hex(result) + ")");
    return 1;
  }

  NotificationHandler handler;
  result = automation->AddNotificationEventHandler(root, TreeScope_Subtree, nullptr, &handler);
  Write("notification handler: " + Hex(result));

  IUIAutomationCondition* every = nullptr;
  result = automation->CreateTrueCondition(&every);
  if (FAILED(result) || every == nullptr) {
    Write("error: no condition (" + Hex(result) + ")");
    return 1;
  }
  Write("tree:");
  Walk(root, every, 0);
  Write("listening");
  Sleep(static_cast<DWORD>(seconds) * 1000);
  Write("done");
  automation->RemoveAllEventHandlers();
  every->Release();
  root->Release();
  automation->Release();
  return 0;
}

}  // namespace

int main() {
  int count = 0;
  wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &count);
  std::vector<std::wstring> args(argv, argv + count);
  LocalFree(argv);
  if (args.size() != 4) {
    std::fputs("usage: uia_client.exe OUTPUT CAPTION_END SECONDS\n", stderr);
    return 2;
  }
  out_file = _wfopen(args[1].c_str(), L"wb");
  if (out_file == nullptr) return 2;
  CoInitializeEx(nullptr, COINIT_MULTITHREADED);
  const int status = Run(args);
  CoUninitialize();
  std::fclose(out_file);
  return status;
}
