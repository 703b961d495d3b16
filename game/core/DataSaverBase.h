#pragma once
// DataSaverBase<T>: a scene service that keeps its data in memory, loads it once when it is
// created and writes it back to the save store. Writes happen when the application is paused
// (closing the window pauses first), and also at the end of every frame in which the data
// changed: a subclass calls NotifyDataChanged() after each change, so a crash or a killed
// process loses at most the frame in progress. Several changes in one frame cost one save.
//
// Used by the currency handlers, the skin stores and the idle cards; each names its own file
// and keys in LoadData / SaveData.
#include "engine/scene/Ref.h"
#include "game/core/DelayManager.h"
#include "game/core/SingletonComponent.h"

namespace game {

class IDataSaver {
 public:
  virtual ~IDataSaver() = default;
  virtual void SaveData() = 0;
  virtual void LoadData() = 0;
};

template <class T>
class DataSaverBase : public SingletonComponent<T>, public IDataSaver {
 public:
  void Initialize() override {
    SingletonComponent<T>::Initialize();
    LoadData();
  }

  void SaveData() override = 0;
  void LoadData() override = 0;

  // Forgets unsaved changes (nothing is written) and loads again: for data deleted on disk.
  void ReloadDiscardingChanges() {
    _dirty = false;
    _pendingSave.Cancel();
    LoadData();
  }

  // True between a change and the save that writes it.
  bool HasUnsavedChanges() const { return _dirty; }

  void OnPaused(bool paused) override {
    if (paused) SaveNow();
  }
  void OnDestroyed() override {
    // The end of frame will not come for this node any more.
    if (_dirty) SaveNow();
  }

 protected:
  // Call after every change of the saved data; the save runs at the end of this frame.
  void NotifyDataChanged() {
    _dirty = true;
    if (_pendingSave) return;
    // Through the delay service, whose node lives for the run: the save still comes if this
    // node is switched off meanwhile.
    eng::Ref<DataSaverBase<T>> self(this);
    _pendingSave = DelayManager::Instance().ExecuteInEndOnFrame([self] {
      DataSaverBase<T>* saver = self.Get();
      if (!saver) return;
      saver->_pendingSave = {};
      if (saver->_dirty) saver->SaveNow();
    });
  }

 private:
  void SaveNow() {
    _dirty = false;
    _pendingSave.Cancel();
    SaveData();
  }

  bool _dirty = false;
  DelayHandle _pendingSave;
};

}  // namespace game
