#pragma once
// The help screen's controller: it only leads back to the title screen.

#include "platform/node.h"

class HelpSceneScript : public engine::ComponentOf<HelpSceneScript> {
  public:
    /// The back key leads back to the title screen.
    void update() override;
    /// The close control and the back key: loads "TitleScene".
    void onClose();

  private:
    void onBack() { onClose(); }
};
