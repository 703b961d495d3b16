#!/usr/bin/env python3
"""Writes the shop screen and its skin button template under assets/Resources/Screens, in the
look of the other screens (tools/make_screens.py's pieces; that script links them into the
screens manager). Run from the repository root; the output is checked in."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_screens import (BLUE, BODY, GOLD, GREEN, NAVY, PURPLE, SMALL, TITLE, WHITE, bottom, button, image, node,
                          rect, screen, stretch, text, write)

CELL = (300, 360)
COLUMNS = 3


def skin_button():
    highlight = node("Highlight", [stretch(), image("#FFF27ACC", "panel", sliced=True, tint=True),
                                   {"type": "CanvasGroup", "_alpha": 0, "_interactable": False,
                                    "_blocksPointer": False}])
    frame = node("Selection", [rect((0, 0), (1, 1), size=(16, 16)), image(GREEN, "panel", sliced=True, tint=True)],
                 active=False)
    price = node("Panel", [rect((0.5, 0), pivot=(0.5, 0), pos=(0, 14), size=(270, 76)),
                           image("#0B1433B3", "panel_dark", sliced=True, tint=True)], [
        node("Coin", [rect((0, 0.5), pivot=(0, 0.5), pos=(16, 0), size=(56, 56)), image(GOLD, "icon_coin")]),
        node("Ads", [rect((0, 0.5), pivot=(0, 0.5), pos=(16, 0), size=(56, 56)), image(WHITE, "icon_video")]),
        text("Price", rect((0, 0), (1, 1), pos=(36, 0), size=(-84, 0)), literal="", size=SMALL),
    ])
    icon = node("Icon", [rect((0.5, 1), pivot=(0.5, 1), pos=(0, -14), size=(250, 250)),
                         {"type": "Image", "_color": WHITE, "_raycastTarget": False, "_preserveAspect": True}])
    return {"name": "ShopSkinButton", "components": [
        rect((0, 1), pivot=(0, 1), size=CELL), image(NAVY, "panel", raycast=True, sliced=True),
        {"type": "Button"}, {"type": "DynamicScaleComponent"},
        {"type": "ShopSkinButton", "_selectButton": "", "_skinImage": "Icon", "_buttomRoot": "Panel",
         "_textPrice": "Panel/Price", "_coinIcon": "Panel/Coin", "_adsIcon": "Panel/Ads", "_selection": "Selection",
         "_findCanvasGroup": "Highlight", "_findAnimationInfo": {"Duration": 0.22, "Value": 1}}],
        "children": [frame, icon, price, highlight]}


def shop():
    width = COLUMNS * CELL[0] + (COLUMNS - 1) * 30
    grid = node("Grid", [rect((0.5, 1), pivot=(0.5, 1), pos=(0, -20), size=(width, 0)),
                         {"type": "GridLayout", "_cellSize": list(CELL), "_spacing": [30, 30],
                          "_constraint": "FixedColumnCount", "_constraintCount": COLUMNS,
                          "_padding": {"left": 0, "right": 0, "top": 0, "bottom": 20}},
                         {"type": "SizeFitter", "_verticalFit": "PreferredSize"}])
    # Its top edge 45 units below the title's, so the title stands clear of the first row.
    view = node("View", [rect((0, 0), (1, 1), pos=(0, 80), size=(-80, -800)),
                         image("#0B143366", "panel_dark", raycast=True, sliced=True, tint=True),
                         {"type": "ClipMask"},
                         {"type": "ScrollView", "_content": "Content/View/Grid", "_vertical": True, "_horizontal": False,
                          "_inertia": True, "_decelerationRate": 0.135}], [grid])
    random = button("UnlockRandom", bottom(270, (760, 170)), GREEN, "button_green", None, children=[
        text("Label", stretch(), literal="", size=BODY)])
    money = button("AdMoney", bottom(90, (520, 150)), PURPLE, "button_purple", None, children=[
        node("Video", [rect((0, 0.5), pivot=(0, 0.5), pos=(28, 0), size=(84, 84)), image(WHITE, "icon_video")]),
        text("Label", rect((0, 0), (1, 1), pos=(50, 0), size=(-110, 0)), literal="", size=SMALL)])
    close = button("Close", rect((0, 1), pivot=(0, 1), pos=(48, -48), size=(150, 150)), BLUE, "button_round",
                   icon="icon_close")
    # Below the counters along the top edge, so a long title never runs under the coin counter.
    title = text("Title", rect((0.5, 1), pivot=(0.5, 1), pos=(0, -155), size=(600, 120)), key="shop.title", size=TITLE)
    return screen("ShopScreen", [title, view, random, money, close], {
        "_closeButton": "Content/Close", "_scrollView": "Content/View", "_shopElementsRoot": "Content/View/Grid",
        "_shopButtonTemplate": "Screens/ShopSkinButton.prefab", "_unlockRandomButton": "Content/UnlockRandom",
        "_unlockRandomText": "Content/UnlockRandom/Label", "_spendSettings": "Skins/RandomUnlockPrice.asset",
        "_adMoneyButton": "Content/AdMoney", "_adMoneyText": "Content/AdMoney/Label", "_adMoneyAmount": 150,
        "_searchRandomButtonInfo": {"SearchesCount": 14, "TimeBetweenSwitch": 0.07, "IncreaseTimeDelta": 0.025}},
        order=2, dim=True)


def offer():
    # A full progress bar's skin on a live figure (the screen's own stand, drawn into the image).
    p = node("Panel", [rect((0.5, 0.5), pos=(0, 120), size=(900, 1100)), image(NAVY, "panel", sliced=True)], [
        text("Title", rect((0.5, 1), pivot=(0.5, 1), pos=(0, -50), size=(860, 130)), key="progress.title", size=TITLE),
        node("Figure", [rect((0.5, 0.5), pos=(0, -40), size=(760, 760)),
                        {"type": "RawImage", "_color": WHITE, "_raycastTarget": False}]),
    ])
    get = button("Get", bottom(300, (620, 190)), PURPLE, "button_purple", None, children=[
        node("Video", [rect((0, 0.5), pivot=(0, 0.5), pos=(36, 0), size=(100, 100)), image(WHITE, "icon_video")]),
        text("Label", rect((0, 0), (1, 1), pos=(50, 0), size=(-120, 0)), key="progress.get", size=BODY)])
    skip = node("Skip", [bottom(130, (520, 120)), image("#00000000", raycast=True), {"type": "Button"}],
                [text("Label", stretch(), key="progress.skip", size=BODY, color="#DDE4F7")])
    return screen("CommonProgressSkinScreen", [p, get, skip], {
        "_getButton": "Content/Get", "_skipButton": "Content/Skip", "_characterImage": "Content/Panel/Figure",
        "_characterTemplate": "Characters/Preview.prefab", "_addSkinAdPlacement": "add_skin_screen",
        "_invokeDelay": 0.6, "_previewSize": 384, "_turnSpeed": 40}, order=3, dim=True)


def main():
    write("ShopSkinButton.prefab", skin_button())
    write("ShopScreen.prefab", shop())
    write("CommonProgressSkinScreen.prefab", offer())


if __name__ == "__main__":
    main()
