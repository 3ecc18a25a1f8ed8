#pragma once
// What shows a keyed list's items by their places in it (a list box's lines) and must keep what it
// shows when the list changes under it.
class CKeyedList;

class IKeyedListWatcher {
public:
  // Before the list's next change, while its items are still in their places. The list forgets the
  // watcher with this call: it watches again to hear of a later change.
  virtual void OnListChanging(const CKeyedList& list) = 0;
  // The list ends; the watcher must not reach it afterwards.
  virtual void OnListGone(const CKeyedList& list) = 0;

protected:
  ~IKeyedListWatcher() = default;
};
