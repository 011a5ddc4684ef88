#pragma once
// A one-line text input: shows its text through `textComponent` and the
// placeholder while empty. A press focuses it (the window then sends typed
// text); typing inserts at the caret, Backspace/Delete remove whole
// characters, Left/Right/Home/End move the caret, Return or a press elsewhere
// ends the edit. Listeners hear each change and the end of the edit.
#include <functional>
#include <string>
#include <vector>

#include "platform/ui/selectable.h"

namespace ss {

class Text;

enum class EditKey { Backspace, Delete, Left, Right, Home, End, Return };

class InputField : public Selectable {
 public:
  enum class ContentType { Standard, IntegerNumber, Alphanumeric };

  std::string text;
  Ref<Text> textComponent;
  Ref<Graphic> placeholder;
  int characterLimit = 0;  // 0: no limit; counts characters, not bytes
  ContentType contentType = ContentType::Standard;

  void SetText(const std::string& value);  // notifies on change
  bool isFocused() const { return focused_; }
  size_t caretPosition() const { return caret_; }  // byte offset, always at a character start
  void ActivateInputField();
  void DeactivateInputField();

  void AddListener(std::function<void(const std::string&)> onValueChanged) { changed_.push_back(std::move(onValueChanged)); }
  void AddEndEditListener(std::function<void(const std::string&)> onEndEdit) { endEdit_.push_back(std::move(onEndEdit)); }

  // Typing, from the event system.
  void Type(const std::string& utf8);
  void Press(EditKey key);

  void OnPointerDown(const PointerEvent&) override { ActivateInputField(); }
  void OnSubmit() override;
  void OnDeselect() override { DeactivateInputField(); }
  void LateUpdate() override;  // mirrors the text into the label
  void OnDisable() override;

 private:
  bool Accepts(uint32_t codepoint, size_t at) const;
  void SnapCaret();  // the text may have been set directly
  void Changed();

  bool focused_ = false;
  size_t caret_ = 0;
  std::vector<std::function<void(const std::string&)>> changed_;
  std::vector<std::function<void(const std::string&)>> endEdit_;
};

}  // namespace ss
