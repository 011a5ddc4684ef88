/*
 * Edits one line of UTF-8 held in `text`, with the caret kept as a byte offset into it. Type and
 * Press act only while the field is focused: they snap the caret to a character start, then edit
 * the string and tell the change listeners through Changed. Focus ends only in
 * DeactivateInputField, which then runs the end-edit listeners. The label is not touched by edits;
 * LateUpdate copies the string into it.
 */
#include "platform/ui/input_field.h"

#include <algorithm>

#include "platform/engine/game_object.h"
#include "platform/ui/font.h"
#include "platform/ui/text.h"

namespace ss {

namespace {

// The range of the code point picks the byte count. U+00E9 takes the second branch: 0xC0 | 3 and
// 0x80 | 0x29 give the bytes C3 A9.
std::string EncodeUtf8(uint32_t cp) {
  std::string s;
  if (cp < 0x80) {
    s += static_cast<char>(cp);
  } else if (cp < 0x800) {
    s += static_cast<char>(0xC0 | (cp >> 6));
    s += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    s += static_cast<char>(0xE0 | (cp >> 12));
    s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    s += static_cast<char>(0xF0 | (cp >> 18));
    s += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (cp & 0x3F));
  }
  return s;
}

bool IsDigit(uint32_t c) { return c >= '0' && c <= '9'; }
bool IsAsciiLetter(uint32_t c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

}  // namespace

void InputField::SetText(const std::string& value) {
  if (value == text) return;
  text = value;
  // A shorter string would leave the caret past its end. The clamped offset can still fall inside
  // a character, which SnapCaret mends before the next edit.
  caret_ = std::min(caret_, text.size());
  Changed();
}

void InputField::ActivateInputField() {
  if (!IsInteractable() || focused_) return;
  focused_ = true;
  caret_ = text.size();
}

void InputField::DeactivateInputField() {
  if (!focused_) return;
  // Cleared before the listeners run, so one that calls back into this method returns at once.
  focused_ = false;
  auto listeners = endEdit_;
  for (auto& l : listeners) l(text);
}

void InputField::OnSubmit() {
  if (focused_)
    DeactivateInputField();
  else
    ActivateInputField();
}

void InputField::OnDisable() {
  DeactivateInputField();
  Selectable::OnDisable();
}

bool InputField::Accepts(uint32_t c, size_t at) const {
  if (c < 0x20 || c == 0x7F) return false;  // no control characters in a one-line field
  switch (contentType) {
    case ContentType::IntegerNumber:
      return IsDigit(c) || (c == '-' && at == 0 && (text.empty() || text[0] != '-'));
    case ContentType::Alphanumeric:
      return IsDigit(c) || IsAsciiLetter(c);
    case ContentType::Standard:
      break;
  }
  return true;
}

void InputField::SnapCaret() {
  // The last boundary not beyond the caret wins: with boundaries 0, 2, 3 a caret at 1 goes back to
  // 0. The list has to start with 0, or `it - 1` would step before it.
  auto b = Utf8Boundaries(text);
  auto it = std::upper_bound(b.begin(), b.end(), caret_);
  caret_ = *(it - 1);
}

void InputField::Type(const std::string& utf8) {
  if (!focused_ || !IsInteractable()) return;
  SnapCaret();
  bool any = false;
  for (uint32_t c : DecodeUtf8(utf8)) {
    // Counted again for each character, since the text grows in this loop; reaching the limit
    // drops the rest of the input.
    if (characterLimit > 0 && static_cast<int>(DecodeUtf8(text).size()) >= characterLimit) break;
    // U+FFFD is Unicode's replacement character. A refused character is skipped and those after it
    // still go in.
    if (c == 0xFFFD || !Accepts(c, caret_)) continue;
    std::string bytes = EncodeUtf8(c);
    text.insert(caret_, bytes);
    caret_ += bytes.size();
    any = true;
  }
  // One notification for the whole input, however many characters went in.
  if (any) Changed();
}

void InputField::Press(EditKey key) {
  if (!focused_) return;
  SnapCaret();
  auto b = Utf8Boundaries(text);
  // The caret was just snapped, so it is found in the list, and `i` is its character index.
  auto at = std::find(b.begin(), b.end(), caret_);
  size_t i = static_cast<size_t>(at - b.begin());
  switch (key) {
    case EditKey::Backspace:
      if (i > 0) {
        // With boundaries 0, 1, 3 and the caret at 3, this removes the two bytes from 1, a whole
        // character.
        text.erase(b[i - 1], caret_ - b[i - 1]);
        caret_ = b[i - 1];
        Changed();
      }
      break;
    case EditKey::Delete:
      if (i + 1 < b.size()) {
        text.erase(caret_, b[i + 1] - caret_);
        Changed();
      }
      break;
    case EditKey::Left:
      if (i > 0) caret_ = b[i - 1];
      break;
    case EditKey::Right:
      if (i + 1 < b.size()) caret_ = b[i + 1];
      break;
    case EditKey::Home:
      caret_ = 0;
      break;
    case EditKey::End:
      caret_ = text.size();
      break;
    case EditKey::Return:
      DeactivateInputField();
      break;
  }
}

void InputField::Changed() {
  // Iterates over a copy, because a listener may add another and reallocate the vector.
  auto listeners = changed_;
  for (auto& l : listeners) l(text);
}

void InputField::LateUpdate() {
  if (Text* t = textComponent.get()) t->text = text;
  if (Graphic* p = placeholder.get()) p->SetEnabled(text.empty() && !focused_);
}

}  // namespace ss
