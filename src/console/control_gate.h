// The control-event gate: while it is closed, a control changed by the
// program (a decoder showing a reply, the window loading) sends nothing.
#pragma once

namespace ptc::console {

class ControlGate {
  public:
    bool isOpen() const { return open_; }
    // The connection sequence opens it once the unit's settings are shown.
    void setOpen(bool open) { open_ = open; }

    // Closed for its lifetime, then back as it was: a decoder cannot forget to
    // reopen it, and one that runs before the connection sequence has ended
    // does not open it early.
    class [[nodiscard]] Closed {
      public:
        explicit Closed(ControlGate& gate) : gate_(gate), was_(gate.open_) { gate_.open_ = false; }
        ~Closed() { gate_.open_ = was_; }
        Closed(const Closed&) = delete;
        Closed& operator=(const Closed&) = delete;

      private:
        ControlGate& gate_;
        bool was_;
    };
    Closed close() { return Closed(*this); }

  private:
    bool open_ = false;
};

}  // namespace ptc::console
