// SPDX-License-Identifier: GPL-3.0-or-later
#include "frontends/headless/key_file.h"

#include <cerrno>
#include <cstdio>
#include <algorithm>
#include <utility>
#include <vector>

#include "frontends/common/message_text.h"

namespace quadrix {

// Reads a file through a buffer, at most kKeyFileLimit bytes, and
// optionally copies what it reads to a second file.
class KeyFile::Bytes : public ScriptBytes {
 public:
  // The buffer holds 64 KiB. copyTo is null when there is nothing to copy, as in the second
  // reading during the run.
  Bytes(InputFile& input, InputFile* copyTo) : input_(input), copyTo_(copyTo), buffer_(std::size_t{1} << 16) {}

  // The end of the file, a read error and an exceeded limit all give -1, so the caller has to ask
  // ErrorNumber() and TooLong() to tell them apart.
  int Peek(std::size_t ahead) override {
    if (begin_ + ahead >= end_ && !atEnd_) Refill();
    return begin_ + ahead < end_ ? buffer_[begin_ + ahead] : -1;
  }
  // Does not check against end_: a caller may only advance over bytes that Peek has already shown.
  void Advance(std::size_t count) override { begin_ += count; }

  int ErrorNumber() const { return errorNumber_; }
  bool TooLong() const { return tooLong_; }

 private:
  // Moves the unread bytes to the front and reads until the full look-ahead is there or the input
  // ends. Peek calls it with at most three bytes unread, so there is room left in the buffer and a
  // read of 0 bytes really means the end.
  void Refill() {
    std::copy(buffer_.begin() + begin_, buffer_.begin() + end_, buffer_.begin());
    end_ -= begin_;
    begin_ = 0;
    while (end_ < kLookAhead && !atEnd_) {
      const long long got = input_.Read(buffer_.data() + end_, buffer_.size() - end_);
      if (got < 0) errorNumber_ = errno;
      if (got <= 0) {
        atEnd_ = true;
        break;
      }
      // Each block is copied as it is read, so the copy is complete once the check reaches the
      // end. A failed write ends the reading like a read error.
      if (copyTo_ && !copyTo_->WriteAll(buffer_.data() + end_, static_cast<std::size_t>(got))) {
        errorNumber_ = errno;
        atEnd_ = true;
        break;
      }
      // Kept across reads, because a final \r\n may be split between two blocks.
      for (std::size_t i = 0; i < static_cast<std::size_t>(got); ++i) {
        lastTwo_ = static_cast<std::uint16_t>((lastTwo_ << 8) | buffer_[end_ + i]);
      }
      end_ += static_cast<std::size_t>(got);
      total_ += static_cast<std::size_t>(got);
      // A final newline, which the script ignores, may follow the limit.
      if (total_ > kKeyFileLimit + 2) StopTooLong();
    }
    // Totals of one or two bytes over the limit are decided only here, when the last bytes are
    // known. Limit + 2 passes if the file ends in \r\n, but not if it ends in a lone \n, which
    // accounts for only one of the two.
    if (atEnd_ && !tooLong_ && total_ > kKeyFileLimit) {
      const std::size_t newline = lastTwo_ == 0x0D0A ? 2 : (lastTwo_ & 0xFF) == '\n' || (lastTwo_ & 0xFF) == '\r' ? 1 : 0;
      if (total_ - newline > kKeyFileLimit) StopTooLong();
    }
  }

  void StopTooLong() {
    tooLong_ = true;
    atEnd_ = true;
    // Drops what is still unread, so that Peek gives -1 at once.
    end_ = begin_;
  }

  InputFile& input_;
  InputFile* copyTo_;
  std::vector<std::uint8_t> buffer_;
  std::size_t begin_ = 0;
  std::size_t end_ = 0;
  std::size_t total_ = 0;
  std::uint16_t lastTwo_ = 0;  // the last two bytes read
  bool atEnd_ = false;
  bool tooLong_ = false;
  int errorNumber_ = 0;
};

KeyFile::KeyFile(std::string path, InputFile input) : path_(std::move(path)), input_(std::move(input)) {}

KeyFile::~KeyFile() = default;

std::variant<std::unique_ptr<KeyFile>, std::string> KeyFile::Open(const std::string& path) {
  // Built before the first system call, so that no string work comes between a failure and the
  // reading of errno.
  const std::string unreadable = "das Tastenskript " + Shown(path) + " kann nicht gelesen werden: ";
  InputFile input = InputFile::Open(path);
  if (!input.IsOpen()) return unreadable + ReasonText(errno);
  const PathKind kind = input.Kind();
  if (kind == PathKind::kMissing) return unreadable + ReasonText(errno);
  if (kind == PathKind::kFolder) return unreadable + ReasonText(EISDIR);
  std::unique_ptr<KeyFile> file(new KeyFile(path, std::move(input)));

  // A regular file is read again from its start; anything else from a copy.
  InputFile copy;
  if (kind != PathKind::kFile) {
    copy = InputFile::Temporary();
    if (!copy.IsOpen()) return "keine Zwischendatei für das Tastenskript: " + ReasonText(errno);
  }
  {
    Bytes bytes(file->input_, copy.IsOpen() ? &copy : nullptr);
    KeyScriptReader reader(bytes, true);
    // This pass only checks the script and adds up its pauses; the keys are thrown away. A key has
    // waitMs -1, which must not enter the sum.
    for (KeyScriptReader::Key key = reader.Next(); !key.End(); key = reader.Next()) {
      if (key.waitMs > 0) file->totalWaitMs_ += key.waitMs;
    }
    std::string failure;
    // The order matters: the reader sees a limit or a read error as the end of the script and may
    // then complain about a missing "}". The real cause is therefore asked for first.
    if (bytes.TooLong()) failure = "das Tastenskript " + Shown(path) + " ist länger als " + KeyFileLimitText();
    else if (bytes.ErrorNumber() != 0) failure = unreadable + ReasonText(bytes.ErrorNumber());
    else if (reader.Error()) failure = KeyScriptErrorText(*reader.Error());
    if (!failure.empty()) return failure;
  }
  if (copy.IsOpen()) file->input_ = std::move(copy);
  // The check left the input, or the copy just written, at its end.
  if (const int error = file->input_.Rewind()) return unreadable + ReasonText(error);
  // Bytes and the reader keep references into the KeyFile. It stays at one address on the heap, so
  // handing on the unique_ptr does not disturb them.
  file->bytes_ = std::make_unique<Bytes>(file->input_, nullptr);
  file->reader_ = std::make_unique<KeyScriptReader>(*file->bytes_, true);
  return file;
}

std::string KeyFileLimitText() { return std::to_string(kKeyFileLimit >> 20) + " MiB"; }

std::string KeyScriptErrorText(const KeyScriptError& error) {
  return "Tastenskript, Zeichen " + std::to_string(error.position) + ": " + error.message;
}

// Turns the reader's keys into single steps. A key of two codes takes two calls: {Up} gives 0 now,
// and its scan code waits in pending_ for the next call.
KeyStep KeyFile::Next() {
  if (pending_) return KeyStep::Code(*std::exchange(pending_, std::nullopt));
  // Once failed, the file gives only the end step.
  if (failure_) return {};
  const KeyScriptReader::Key key = reader_->Next();
  if (key.End()) {
    // The same script passed the check in Open, so an error at this point means that its content
    // or its readability has changed.
    if (reader_->Error() || bytes_->ErrorNumber() != 0 || bytes_->TooLong()) {
      failure_ = "das Tastenskript " + Shown(path_) + " hat sich während des Laufs geändert";
    }
    return {};
  }
  // {Wait:0s} is a step too, hence >= 0 and not > 0.
  if (key.waitMs >= 0) return KeyStep::Wait(key.waitMs);
  if (key.count == 2) pending_ = key.codes[1];
  return KeyStep::Code(key.codes[0]);
}

}  // namespace quadrix
