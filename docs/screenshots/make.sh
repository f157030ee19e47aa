#!/usr/bin/env bash
# Remakes the screenshots of this folder with the offscreen renderer: ./docs/screenshots/make.sh
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
cd "$here"
SDL_VIDEODRIVER=offscreen "$here/../../build/app/wildscope" --headless --script shots.hunt
SDL_VIDEODRIVER=offscreen "$here/../../build/app/wildscope" --headless --script menu.hunt
SDL_VIDEODRIVER=offscreen "$here/../../build/app/wildscope" --headless --script hud.hunt
SDL_VIDEODRIVER=offscreen "$here/../../build/app/wildscope" --headless --script levels.hunt
SDL_VIDEODRIVER=offscreen "$here/../../build/app/wildscope" --headless --script ads.hunt
SDL_VIDEODRIVER=offscreen "$here/../../build/app/wildscope" --headless --script campaign.hunt
SDL_VIDEODRIVER=offscreen "$here/../../build/app/wildscope" --headless --script quarry_menus.hunt
SDL_VIDEODRIVER=offscreen "$here/../../build/app/wildscope" --headless --script dark-wood.hunt
SDL_VIDEODRIVER=offscreen "$here/../../build/app/wildscope" --headless --script economy.hunt
SDL_VIDEODRIVER=offscreen "$here/../../build/app/wildscope" --headless --script killshot.hunt
SDL_VIDEODRIVER=offscreen "$here/../../build/app/wildscope" --headless --script settings.hunt
