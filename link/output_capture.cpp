#include "link/output_capture.h"

#include <algorithm>
#include <utility>

namespace ventrel {
namespace {

// One read takes up to this much: a full pipe at the size the runner asks for.
constexpr std::size_t kReadChunk = 64 * 1024;

}  // namespace

OutputCapture::OutputCapture() : buffer_(std::make_unique_for_overwrite<char[]>(kReadChunk)) {
  text_.reserve(kKeptOutputBytes);
}

process::Read OutputCapture::ReadOnce(process::Tool& tool) {
  std::size_t got = 0;
  const process::Read read = tool.ReadOutput({buffer_.get(), kReadChunk}, got);
  got = std::min(got, kReadChunk);
  text_.append(buffer_.get(), std::min(got, kKeptOutputBytes - text_.size()));
  printed_ += got;
  return read;
}

void OutputCapture::MoveInto(RunResult& result) {
  result.output = std::move(text_);
  result.printedBytes = printed_;
}

}  // namespace ventrel
