/*
 * Drives one client connection on asio. It reads into a fixed buffer, feeds the bytes to
 * CommandReader, and handles the parsed commands one at a time through CommandHandler, either
 * answering at once or asking the radio through the hooks and going on when the reply comes back.
 * Answers queue in output_ and are written with one async_write at a time. The flags reading_,
 * writing_, waiting_for_radio_, close_after_output_ and ended_ keep at most one read and one write
 * outstanding, and stop reading while a reply or a close is pending.
 */
#include "serve/client_session.h"

#include "serve/reply_text.h"

namespace serve {

ClientSession::ClientSession(asio::ip::tcp::socket socket, int id, SessionHooks hooks)
    : socket_(std::move(socket)), id_(id), hooks_(std::move(hooks)) {
  asio::error_code error;
  asio::ip::tcp::endpoint remote = socket_.remote_endpoint(error);
  peer_ = error ? "a client" : remote.address().to_string() + ":" + std::to_string(remote.port());
  socket_.set_option(asio::ip::tcp::no_delay(true), error);
}

void ClientSession::start() {
  read_more();
}

void ClientSession::read_more() {
  // Returning here keeps the client's further input in the socket while a radio reply or a close
  // is pending; answered calls handle_commands again to resume.
  if (ended_ || reading_ || waiting_for_radio_ || close_after_output_) return;
  reading_ = true;
  // The handler holds a shared_ptr, which keeps the session alive until the read completes.
  socket_.async_read_some(asio::buffer(input_), [self = shared_from_this()](
                                                    const asio::error_code& error, std::size_t n) {
    self->reading_ = false;
    if (self->ended_) return;
    if (error) {
      self->end("left");
      return;
    }
    self->reader_.add(std::string_view(self->input_.data(), n));
    self->handle_commands();
  });
}

void ClientSession::handle_commands() {
  while (!ended_ && !waiting_for_radio_ && !close_after_output_) {
    std::optional<ReadCommand> read = reader_.next();
    if (!read) {
      read_more();
      return;
    }
    handle(*read);
  }
}

void ClientSession::handle(const ReadCommand& read) {
  if (read.kind != ReadCommand::Kind::kCommand) {
    // Only unbroken runs count: with kGarbageLimit 8, the eighth unknown or troubled command in a
    // row ends the session, and any good command resets the count.
    if (++garbage_in_a_row_ >= kGarbageLimit) {
      end("dropped: it keeps sending what is not the protocol");
      return;
    }
  } else {
    garbage_in_a_row_ = 0;
  }
  CommandHandler::Step step = hooks_.handler->start(id_, read);
  if (step.answer) {
    send(reply_text(read, *step.answer));
    if (step.quit) close_after_output_ = true;
    return;
  }
  waiting_for_radio_ = true;
  std::weak_ptr<ClientSession> weak = weak_from_this();
  // The callback holds only a weak pointer, so when the radio replies after the session is gone
  // the reply is dropped, rather than the worker keeping the session alive.
  hooks_.ask_radio(step.request, [weak, read](const RadioReply& reply) {
    std::shared_ptr<ClientSession> self = weak.lock();
    if (!self) return;
    self->answered(read, self->hooks_.handler->finish(self->id_, read, reply));
  });
}

void ClientSession::answered(const ReadCommand& read, const Answer& answer) {
  waiting_for_radio_ = false;
  if (ended_) return;
  send(reply_text(read, answer));
  handle_commands();
}

void ClientSession::send(std::string text) {
  if (ended_ || text.empty()) return;
  output_bytes_ += text.size();
  // The count includes the text still being written; for example, 65536 queued bytes are allowed,
  // and one more ends the session.
  if (output_bytes_ > kBacklogLimit) {
    end("dropped: it does not read its answers");
    return;
  }
  output_.push_back(std::move(text));
  if (!writing_) write_next();
}

void ClientSession::write_next() {
  if (output_.empty()) {
    writing_ = false;
    // After quit, the connection closes only once the queue has emptied, so the quit answer
    // reaches the client first.
    if (close_after_output_) end("left");
    return;
  }
  writing_ = true;
  asio::async_write(socket_, asio::buffer(output_.front()),
                    [self = shared_from_this()](const asio::error_code& error, std::size_t) {
                      if (self->ended_) return;
                      if (error) {
                        self->end("left");
                        return;
                      }
                      // Bytes are counted off only after their write completes, so output_bytes_
                      // stays the total of answers not yet written.
                      self->output_bytes_ -= self->output_.front().size();
                      self->output_.pop_front();
                      self->write_next();
                    });
}

void ClientSession::close() {
  if (ended_) return;
  ended_ = true;
  asio::error_code ignored;
  socket_.shutdown(asio::ip::tcp::socket::shutdown_both, ignored);
  socket_.close(ignored);
}

// close sets ended_, so a second end, or a callback that arrives later, does nothing and the ended
// hook runs once; close called alone does not run the hook.
void ClientSession::end(const std::string& reason) {
  if (ended_) return;
  close();
  if (hooks_.ended) hooks_.ended(id_, reason);
}

}  // namespace serve
