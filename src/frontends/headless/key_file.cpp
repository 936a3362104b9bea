// SPDX-License-Identifier: GPL-3.0-or-later
#include "frontends/headless/key_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <algorithm>
#include <utility>
#include <vector>

#include "frontends/common/message_text.h"

namespace quadrix {

// Reads a descriptor through a buffer, at most kKeyFileLimit bytes, and
// optionally copies what it reads to a second descriptor.
class KeyFile::Bytes : public ScriptBytes {
 public:
  Bytes(int descriptor, int copyTo) : descriptor_(descriptor), copyTo_(copyTo), buffer_(std::size_t{1} << 16) {}

  int Peek(std::size_t ahead) override {
    if (begin_ + ahead >= end_ && !atEnd_) Refill();
    return begin_ + ahead < end_ ? buffer_[begin_ + ahead] : -1;
  }
  void Advance(std::size_t count) override { begin_ += count; }

  int ErrorNumber() const { return errorNumber_; }
  bool TooLong() const { return tooLong_; }

 private:
  void Refill() {
    std::copy(buffer_.begin() + begin_, buffer_.begin() + end_, buffer_.begin());
    end_ -= begin_;
    begin_ = 0;
    while (end_ < kLookAhead && !atEnd_) {
      const ssize_t got = read(descriptor_, buffer_.data() + end_, buffer_.size() - end_);
      if (got < 0 && errno == EINTR) continue;
      if (got < 0) errorNumber_ = errno;
      if (got <= 0) {
        atEnd_ = true;
        break;
      }
      if (copyTo_ >= 0 && !WriteAll(buffer_.data() + end_, static_cast<std::size_t>(got))) {
        errorNumber_ = errno;
        atEnd_ = true;
        break;
      }
      for (std::size_t i = 0; i < static_cast<std::size_t>(got); ++i) {
        lastTwo_ = static_cast<std::uint16_t>((lastTwo_ << 8) | buffer_[end_ + i]);
      }
      end_ += static_cast<std::size_t>(got);
      total_ += static_cast<std::size_t>(got);
      // A final newline, which the script ignores, may follow the limit.
      if (total_ > kKeyFileLimit + 2) StopTooLong();
    }
    if (atEnd_ && !tooLong_ && total_ > kKeyFileLimit) {
      const std::size_t newline = lastTwo_ == 0x0D0A ? 2 : (lastTwo_ & 0xFF) == '\n' || (lastTwo_ & 0xFF) == '\r' ? 1 : 0;
      if (total_ - newline > kKeyFileLimit) StopTooLong();
    }
  }

  void StopTooLong() {
    tooLong_ = true;
    atEnd_ = true;
    end_ = begin_;
  }

  bool WriteAll(const std::uint8_t* data, std::size_t size) {
    while (size > 0) {
      const ssize_t put = write(copyTo_, data, size);
      if (put < 0 && errno == EINTR) continue;
      if (put < 0) return false;
      data += put;
      size -= static_cast<std::size_t>(put);
    }
    return true;
  }

  int descriptor_;
  int copyTo_;
  std::vector<std::uint8_t> buffer_;
  std::size_t begin_ = 0;
  std::size_t end_ = 0;
  std::size_t total_ = 0;
  std::uint16_t lastTwo_ = 0;  // the last two bytes read
  bool atEnd_ = false;
  bool tooLong_ = false;
  int errorNumber_ = 0;
};

KeyFile::KeyFile(std::string path, int descriptor) : path_(std::move(path)), descriptor_(descriptor) {}

KeyFile::~KeyFile() { close(descriptor_); }

std::variant<std::unique_ptr<KeyFile>, std::string> KeyFile::Open(const std::string& path) {
  const std::string unreadable = "das Tastenskript " + Shown(path) + " kann nicht gelesen werden: ";
  const int descriptor = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (descriptor < 0) return unreadable + ReasonText(errno);
  std::unique_ptr<KeyFile> file(new KeyFile(path, descriptor));
  struct stat status {};
  if (fstat(descriptor, &status) != 0) return unreadable + ReasonText(errno);
  if (S_ISDIR(status.st_mode)) return unreadable + ReasonText(EISDIR);

  // A regular file is read again from its start; anything else from a copy.
  int copy = -1;
  if (!S_ISREG(status.st_mode)) {
    std::FILE* temporary = std::tmpfile();
    if (!temporary) return "keine Zwischendatei für das Tastenskript: " + ReasonText(errno);
    copy = dup(fileno(temporary));
    std::fclose(temporary);
    if (copy < 0) return "keine Zwischendatei für das Tastenskript: " + ReasonText(errno);
  }
  {
    Bytes bytes(descriptor, copy);
    KeyScriptReader reader(bytes, true);
    for (KeyScriptReader::Key key = reader.Next(); !key.End(); key = reader.Next()) {
      if (key.waitMs > 0) file->totalWaitMs_ += key.waitMs;
    }
    std::string failure;
    if (bytes.TooLong()) failure = "das Tastenskript " + Shown(path) + " ist länger als " + KeyFileLimitText();
    else if (bytes.ErrorNumber() != 0) failure = unreadable + ReasonText(bytes.ErrorNumber());
    else if (reader.Error()) failure = KeyScriptErrorText(*reader.Error());
    if (!failure.empty()) {
      if (copy >= 0) close(copy);
      return failure;
    }
  }
  if (copy >= 0) {
    close(descriptor);
    file->descriptor_ = copy;
  }
  if (lseek(file->descriptor_, 0, SEEK_SET) != 0) return unreadable + ReasonText(errno);
  file->bytes_ = std::make_unique<Bytes>(file->descriptor_, -1);
  file->reader_ = std::make_unique<KeyScriptReader>(*file->bytes_, true);
  return file;
}

std::string KeyFileLimitText() { return std::to_string(kKeyFileLimit >> 20) + " MiB"; }

std::string KeyScriptErrorText(const KeyScriptError& error) {
  return "Tastenskript, Zeichen " + std::to_string(error.position) + ": " + error.message;
}

KeyStep KeyFile::Next() {
  if (pending_) return KeyStep::Code(*std::exchange(pending_, std::nullopt));
  if (failure_) return {};
  const KeyScriptReader::Key key = reader_->Next();
  if (key.End()) {
    if (reader_->Error() || bytes_->ErrorNumber() != 0 || bytes_->TooLong()) {
      failure_ = "das Tastenskript " + Shown(path_) + " hat sich während des Laufs geändert";
    }
    return {};
  }
  if (key.waitMs >= 0) return KeyStep::Wait(key.waitMs);
  if (key.count == 2) pending_ = key.codes[1];
  return KeyStep::Code(key.codes[0]);
}

}  // namespace quadrix
