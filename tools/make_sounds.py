#!/usr/bin/env python3
"""Synthesises the game's sounds: short effects as 16-bit mono WAV files and the two looping
music tracks as Ogg Vorbis, under assets/Resources/Sounds, and writes the sound service's
template (Prefabs/SoundManager.prefab) with every clip it made.

Everything is made here from oscillators, noise and envelopes, with a fixed random seed per
sound, so a run gives the same files. Only the standard library is used; the music needs
`oggenc` (Debian package vorbis-tools) at generation time only. The game decodes the Ogg
files itself, so a fresh clone plays the checked-in files without running this.

    python3 tools/make_sounds.py            # writes everything
    python3 tools/make_sounds.py --list     # prints the table of sounds and their lengths
"""
import argparse
import math
import os
import random
import shutil
import struct
import subprocess
import sys
import tempfile
import wave

RATE = 48000
ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "Resources")
EFFECTS_DIR = "Sounds/Effects"
MUSIC_DIR = "Sounds/Music"
TAU = 2.0 * math.pi


# --- building blocks -------------------------------------------------------------------------

def samples(seconds):
    return int(round(seconds * RATE))


def silence(seconds):
    return [0.0] * samples(seconds)


def mix_into(dest, src, at=0.0, gain=1.0, wrap=False):
    """Adds src into dest from `at` seconds; with wrap, what runs past the end comes round."""
    start = samples(at)
    n = len(dest)
    for i, v in enumerate(src):
        j = start + i
        if j >= n:
            if not wrap:
                break
            j %= n
        dest[j] += v * gain
    return dest


def tone(freq, seconds, shape="sine", sweep_to=None, vibrato=0.0, vibrato_rate=5.0, curve=1.0):
    """An oscillator; sweep_to glides the pitch (curve > 1 bends the glide late)."""
    n = samples(seconds)
    out = [0.0] * n
    phase = 0.0
    for i in range(n):
        t = i / max(n - 1, 1)
        f = freq if sweep_to is None else freq + (sweep_to - freq) * (t ** curve)
        if vibrato:
            f *= 1.0 + vibrato * math.sin(TAU * vibrato_rate * i / RATE)
        phase += f / RATE
        p = phase % 1.0
        if shape == "sine":
            v = math.sin(TAU * p)
        elif shape == "square":
            v = 1.0 if p < 0.5 else -1.0
        elif shape == "saw":
            v = 2.0 * p - 1.0
        elif shape == "triangle":
            v = 4.0 * abs(p - 0.5) - 1.0
        else:  # "soft": sine with a little third and fifth harmonic, a mellow square
            v = math.sin(TAU * p) + 0.25 * math.sin(3 * TAU * p) + 0.08 * math.sin(5 * TAU * p)
        out[i] = v
    return out


def noise(seconds, seed):
    rng = random.Random(seed)
    return [rng.uniform(-1.0, 1.0) for _ in range(samples(seconds))]


def lowpass(sig, cutoff, cutoff_to=None):
    """One-pole low-pass; cutoff_to glides the cutoff over the sound."""
    out = [0.0] * len(sig)
    y = 0.0
    n = len(sig)
    for i, x in enumerate(sig):
        c = cutoff if cutoff_to is None else cutoff + (cutoff_to - cutoff) * i / max(n - 1, 1)
        a = 1.0 - math.exp(-TAU * c / RATE)
        y += a * (x - y)
        out[i] = y
    return out


def highpass(sig, cutoff):
    low = lowpass(sig, cutoff)
    return [x - l for x, l in zip(sig, low)]


def bandpass(sig, low, high, low_to=None, high_to=None):
    return lowpass(highpass(sig, low if low_to is None else (low + low_to) / 2), high, high_to)


def envelope(sig, attack=0.005, decay=None, sustain=1.0, release=0.05, hold=None, power=1.0):
    """Attack, then exponential-ish decay to sustain, then a release to 0 at the end."""
    n = len(sig)
    a = max(samples(attack), 1)
    r = max(samples(release), 1)
    out = [0.0] * n
    for i, v in enumerate(sig):
        if i < a:
            g = i / a
        else:
            t = (i - a) / RATE
            g = sustain + (1.0 - sustain) * (math.exp(-t / decay) if decay else 1.0)
        if i >= n - r:
            g *= (n - i) / r
        out[i] = v * (g ** power if g > 0 else 0.0)
    return out


def decay_env(sig, tau, attack=0.002):
    """A struck sound: quick attack, exponential decay with time constant tau seconds."""
    return envelope(sig, attack=attack, decay=tau, sustain=0.0, release=min(0.02, len(sig) / RATE / 4))


def add(*sigs):
    n = max(len(s) for s in sigs)
    out = [0.0] * n
    for s in sigs:
        for i, v in enumerate(s):
            out[i] += v
    return out


def scale(sig, gain):
    return [v * gain for v in sig]


def normalise(sig, peak):
    top = max((abs(v) for v in sig), default=0.0)
    return sig if top == 0 else [v * peak / top for v in sig]


def note_freq(name):
    """'A4' → 440 Hz; sharps as 'C#5'."""
    names = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}
    base = names[name[0]]
    rest = name[1:]
    if rest.startswith("#"):
        base += 1
        rest = rest[1:]
    elif rest.startswith("b"):
        base -= 1
        rest = rest[1:]
    octave = int(rest)
    return 440.0 * 2.0 ** ((base + (octave - 4) * 12) / 12.0)


def pluck(freq, seconds, brightness=0.5, tau=0.25):
    """A plucked, bell-ish note: a few decaying partials."""
    out = [0.0] * samples(seconds)
    for k, amp in ((1, 1.0), (2, 0.5 * brightness), (3, 0.25 * brightness), (4, 0.12 * brightness)):
        part = decay_env(tone(freq * k, seconds), tau / k)
        mix_into(out, part, gain=amp)
    return out


def chime(freq, seconds, tau=0.3):
    """A bell: inharmonic partials."""
    out = [0.0] * samples(seconds)
    for ratio, amp in ((1.0, 1.0), (2.76, 0.4), (5.4, 0.2), (8.93, 0.08)):
        mix_into(out, decay_env(tone(freq * ratio, seconds), tau / ratio ** 0.7), gain=amp)
    return out


# --- the effects ------------------------------------------------------------------------------
# name: (the event that plays it, builder)

def fx_recruit():
    pop = decay_env(tone(520, 0.14, "sine", sweep_to=1100, curve=0.6), 0.05)
    click = decay_env(bandpass(noise(0.02, "recruit"), 2000, 6000), 0.004)
    return add(pop, scale(click, 0.3))


def fx_coin():
    a = decay_env(tone(note_freq("B5"), 0.08, "soft"), 0.05)
    b = decay_env(tone(note_freq("E6"), 0.32, "soft"), 0.12)
    out = silence(0.36)
    mix_into(out, a)
    mix_into(out, b, at=0.06)
    return out


def fx_hit(seed, low, high):
    thump = decay_env(tone(low, 0.13, "sine", sweep_to=high, curve=0.5), 0.04, attack=0.001)
    smack = decay_env(lowpass(noise(0.06, seed), 3500, 800), 0.015, attack=0.001)
    return add(thump, scale(smack, 0.8))


def fx_death():
    fall = envelope(tone(440, 0.5, "square", sweep_to=110, vibrato=0.03, vibrato_rate=9), attack=0.005,
                    decay=0.25, sustain=0.1, release=0.1)
    fall = lowpass(fall, 2500)
    thud = decay_env(lowpass(noise(0.25, "death"), 600), 0.06)
    out = silence(0.55)
    mix_into(out, fall, gain=0.6)
    mix_into(out, thud, at=0.3, gain=0.7)
    return out


def fx_guard_death():
    # Heavier and lower than a crowd member's: a grunt falling to a thud.
    grunt = envelope(lowpass(tone(220, 0.35, "saw", sweep_to=70, vibrato=0.04, vibrato_rate=7), 1200),
                     attack=0.005, decay=0.15, sustain=0.2, release=0.08)
    thud = decay_env(add(lowpass(noise(0.3, "guard-death"), 400), tone(55, 0.3)), 0.08)
    out = silence(0.6)
    mix_into(out, grunt, gain=0.6)
    mix_into(out, thud, at=0.28, gain=0.9)
    return out


def fx_door_open():
    slide = envelope(bandpass(noise(0.55, "door"), 300, 900, high_to=2200), attack=0.05, release=0.15)
    hum = envelope(tone(90, 0.55, "saw", sweep_to=140), attack=0.05, release=0.15)
    clunk = decay_env(add(lowpass(noise(0.12, "door-clunk"), 700), tone(70, 0.12)), 0.03)
    out = silence(0.7)
    mix_into(out, slide, gain=0.8)
    mix_into(out, lowpass(hum, 400), gain=0.4)
    mix_into(out, clunk, at=0.55, gain=0.9)
    return out


def fx_door_locked():
    out = silence(0.36)
    for at in (0.0, 0.17):
        beep = envelope(lowpass(tone(150, 0.14, "square"), 1500), attack=0.003, release=0.02)
        mix_into(out, beep, at=at)
    return out


def fx_cage_open():
    clank = add(chime(310, 0.6, tau=0.25), scale(chime(447, 0.6, tau=0.2), 0.7))
    creak = envelope(bandpass(tone(180, 0.3, "saw", sweep_to=260, vibrato=0.05, vibrato_rate=30), 400, 2000),
                     attack=0.02, release=0.08)
    out = silence(0.75)
    mix_into(out, creak, gain=0.5)
    mix_into(out, clank, at=0.2, gain=0.6)
    return out


def fx_key_card():
    out = silence(0.42)
    for i, n in enumerate(("C6", "E6", "G6", "C7")):
        mix_into(out, decay_env(tone(note_freq(n), 0.2, "soft"), 0.08), at=i * 0.055, gain=0.8 - 0.1 * i)
    return out


def fx_siren():
    # Two whole up-and-down sweeps, so the loop joins without a jump.
    n = samples(1.6)
    out = [0.0] * n
    phase = 0.0
    for i in range(n):
        t = i / n
        f = 850 + 300 * math.sin(TAU * 2 * t - math.pi / 2)
        phase += f / RATE
        p = phase % 1.0
        out[i] = (2.0 * p - 1.0) * 0.5 + math.sin(TAU * p) * 0.5
    # The mean pitch times the length is a whole number of cycles, so the loop point is smooth.
    return lowpass(out, 3000)


def fx_turret_shot():
    zap = decay_env(tone(1900, 0.18, "square", sweep_to=180, curve=0.4), 0.06, attack=0.001)
    crack = decay_env(highpass(noise(0.05, "turret"), 1500), 0.01, attack=0.0005)
    return add(scale(lowpass(zap, 5000), 0.6), scale(crack, 0.6))


def fx_mine_timer():
    # Beeps that come faster over the one-second countdown.
    out = silence(1.0)
    at = 0.0
    gap = 0.24
    while at < 0.95:
        mix_into(out, decay_env(tone(1760, 0.05, "square"), 0.02), at=at, gain=0.5)
        at += gap
        gap = max(0.06, gap * 0.72)
    return lowpass(out, 6000)


def fx_mine_explosion():
    boom = decay_env(tone(70, 1.1, "sine", sweep_to=28, curve=0.5), 0.35, attack=0.002)
    blast = envelope(lowpass(noise(1.1, "mine"), 5000, 300), attack=0.002, decay=0.22, sustain=0.0, release=0.2)
    rumble = envelope(lowpass(noise(1.1, "mine-rumble"), 200), attack=0.01, decay=0.5, sustain=0.0, release=0.3)
    return add(scale(boom, 0.8), scale(blast, 0.9), scale(rumble, 1.2))


def fx_opened_pin():
    click = decay_env(tone(2400, 0.09, "triangle"), 0.015, attack=0.0005)
    tick = decay_env(highpass(noise(0.02, "pin"), 3000), 0.003, attack=0.0005)
    ring = decay_env(tone(3600, 0.09), 0.03)
    return add(click, scale(tick, 0.5), scale(ring, 0.25))


def fx_filling():
    # A ratchet over a soft hum, one second that loops: ten even clicks.
    hum = tone(220, 1.0, "soft")
    out = scale(lowpass(hum, 900), 0.25)
    for k in range(10):
        mix_into(out, decay_env(bandpass(noise(0.03, "fill%d" % k), 1500, 5000), 0.006), at=k * 0.1, gain=0.5)
    return out


def fx_opened_lock():
    clunk = decay_env(add(lowpass(noise(0.1, "lock"), 900), tone(110, 0.1, "square")), 0.03)
    out = silence(0.8)
    mix_into(out, lowpass(clunk, 2000), gain=0.7)
    for i, n in enumerate(("G5", "C6", "E6")):
        mix_into(out, chime(note_freq(n), 0.6, tau=0.35), at=0.08 + i * 0.04, gain=0.35)
    return out


def fx_revive_tick():
    block = decay_env(add(tone(1250, 0.08), scale(tone(2500, 0.08), 0.3)), 0.018, attack=0.0005)
    return block


def fx_win():
    out = silence(1.5)
    for i, n in enumerate(("C5", "E5", "G5")):
        mix_into(out, pluck(note_freq(n), 0.25, brightness=0.8, tau=0.2), at=i * 0.12, gain=0.6)
    for n in ("C5", "E5", "G5", "C6"):
        mix_into(out, envelope(tone(note_freq(n), 1.1, "soft", vibrato=0.004), attack=0.02, decay=0.5,
                               sustain=0.3, release=0.4), at=0.38, gain=0.3)
    return lowpass(out, 7000)


def fx_lose():
    out = silence(1.6)
    for i, n in enumerate(("G4", "F#4", "F4")):
        mix_into(out, envelope(lowpass(tone(note_freq(n), 0.32, "saw", vibrato=0.01), 1800), attack=0.02,
                               release=0.08), at=i * 0.3, gain=0.45)
    last = envelope(lowpass(tone(note_freq("E4"), 0.7, "saw", vibrato=0.02, vibrato_rate=4), 1500, 500),
                    attack=0.02, decay=0.4, sustain=0.4, release=0.25)
    mix_into(out, last, at=0.9, gain=0.5)
    return out


def fx_whoosh(rising, seed):
    n = noise(0.4, seed)
    lo, hi = (300, 4000) if rising else (4000, 300)
    swept = lowpass(highpass(n, 150), lo, hi)
    shaped = envelope(swept, attack=0.15 if rising else 0.03, release=0.2 if rising else 0.3)
    return shaped


def fx_ui_click():
    pop = decay_env(tone(1400, 0.06, "sine", sweep_to=700), 0.012, attack=0.0005)
    return add(pop, scale(decay_env(highpass(noise(0.01, "ui"), 4000), 0.002), 0.2))


def fx_finish():
    # The crowd running under the arch: a cheer of rising plucks over a drum roll.
    out = silence(1.0)
    for i, n in enumerate(("G4", "B4", "D5", "G5", "B5", "D6")):
        mix_into(out, pluck(note_freq(n), 0.3, brightness=0.6, tau=0.15), at=i * 0.07, gain=0.5)
    roll = envelope(bandpass(noise(1.0, "finish"), 150, 2500), attack=0.1, release=0.4)
    for k in range(16):
        mix_into(out, decay_env(lowpass(noise(0.05, "roll%d" % k), 1500), 0.012), at=k * 0.05, gain=0.3)
    mix_into(out, roll, gain=0.15)
    return out


def fx_finish_beacon():
    # The finish arch calling the crowd in: a soft bell figure that loops every 2.4 s, the
    # tails of its last notes coming round to the start.
    n = samples(2.4)
    out = [0.0] * n
    for i, name in enumerate(("E5", "G5", "B5", "E6", "D6", "B5")):
        mix_into(out, chime(note_freq(name), 1.2, tau=0.45), at=i * 0.4, gain=0.5, wrap=True)
    hum = scale(tone(note_freq("E3"), 2.4, "soft"), 0.12)
    return lowpass(add(out, hum), 6000)


def fx_finish_collect():
    return add(decay_env(tone(note_freq("A5"), 0.18, "soft", sweep_to=note_freq("E6"), curve=0.3), 0.07),
               scale(decay_env(tone(note_freq("A6"), 0.18), 0.03), 0.2))


def fx_finish_character():
    return decay_env(pluck(note_freq("D6"), 0.2, brightness=0.7, tau=0.12), 0.1)


def fx_coin_collect():
    # A coin landing on the counter: short and bright, so a stream of them stays light.
    return add(decay_env(tone(note_freq("E7"), 0.12, "soft"), 0.025, attack=0.0005),
               scale(decay_env(tone(note_freq("B7"), 0.12), 0.015), 0.3))


def fx_checkpoint():
    out = silence(0.6)
    mix_into(out, chime(note_freq("E5"), 0.5, tau=0.3), gain=0.5)
    mix_into(out, chime(note_freq("B5"), 0.5, tau=0.3), at=0.1, gain=0.5)
    return out


def fx_pick_up_weapon():
    shing = decay_env(bandpass(noise(0.3, "weapon"), 3000, 9000), 0.09)
    ring = decay_env(add(tone(2200, 0.3), scale(tone(3300, 0.3), 0.5)), 0.1)
    grab = decay_env(lowpass(noise(0.04, "grab"), 1200), 0.01)
    return add(scale(shing, 0.5), scale(ring, 0.35), grab)


def fx_blade_hit():
    # A spinning blade biting: a metallic scrape over a fast buzz.
    scrape = envelope(bandpass(noise(0.32, "blade"), 2500, 8000), attack=0.002, decay=0.08, sustain=0.15,
                      release=0.08)
    whirr = envelope(tone(320, 0.32, "saw", vibrato=0.15, vibrato_rate=45), attack=0.002, decay=0.1,
                     sustain=0.2, release=0.08)
    ring = decay_env(add(tone(1870, 0.32), scale(tone(2970, 0.32), 0.6)), 0.07)
    return add(scale(scrape, 0.6), scale(lowpass(whirr, 3000), 0.4), scale(ring, 0.3))


def fx_laser_hit():
    buzz = envelope(tone(95, 0.28, "saw", vibrato=0.1, vibrato_rate=40), attack=0.002, decay=0.1,
                    sustain=0.2, release=0.06)
    sizzle = decay_env(highpass(noise(0.28, "laser"), 2500), 0.08)
    return add(scale(lowpass(buzz, 2500), 0.7), scale(sizzle, 0.4))


def fx_plate_click():
    return add(decay_env(lowpass(noise(0.1, "plate"), 2500), 0.015, attack=0.0005),
               scale(decay_env(tone(600, 0.1, "square"), 0.01), 0.3))


def fx_spring_hit():
    boing = envelope(tone(180, 0.45, "sine", vibrato=0.25, vibrato_rate=11), attack=0.002, decay=0.15,
                     sustain=0.0, release=0.05)
    return add(boing, scale(decay_env(lowpass(noise(0.05, "spring"), 1500), 0.01), 0.5))


def fx_switch_off():
    down = envelope(tone(880, 0.32, "triangle", sweep_to=110, curve=0.7), attack=0.002, release=0.08)
    click = decay_env(highpass(noise(0.02, "switch"), 2000), 0.003)
    return add(scale(down, 0.6), scale(click, 0.5))


def fx_skin_select():
    a = decay_env(tone(note_freq("E5"), 0.12, "triangle"), 0.04)
    b = decay_env(tone(note_freq("A5"), 0.2, "triangle"), 0.07)
    out = silence(0.24)
    mix_into(out, a)
    mix_into(out, b, at=0.05)
    return out


def fx_shop_flash():
    return add(decay_env(tone(1800, 0.07, "soft"), 0.02), scale(decay_env(highpass(noise(0.02, "flash"), 4000), 0.004), 0.3))


def fx_skin_unlock():
    out = silence(0.9)
    for i, n in enumerate(("C5", "E5", "G5", "C6")):
        mix_into(out, chime(note_freq(n), 0.5, tau=0.25), at=i * 0.07, gain=0.4)
    return out


def fx_chest_open():
    # A lid thrown back: a wooden creak, the latch, then a sparkle of what is inside.
    creak = envelope(bandpass(tone(140, 0.22, "saw", sweep_to=95, vibrato=0.08, vibrato_rate=30), 300, 1800),
                     attack=0.01, decay=0.12, sustain=0.4, release=0.06)
    latch = decay_env(add(lowpass(noise(0.08, "chest"), 1400), scale(tone(180, 0.08, "square"), 0.4)), 0.02)
    out = silence(1.0)
    mix_into(out, scale(creak, 0.5))
    mix_into(out, latch, at=0.18, gain=0.8)
    for i, n in enumerate(("E6", "G6", "B6", "E7")):
        mix_into(out, chime(note_freq(n), 0.55, tau=0.25), at=0.26 + i * 0.06, gain=0.28)
    return lowpass(out, 8000)


def fx_idle_level_up():
    # A quick upward run that lands on a bright bell.
    out = silence(0.6)
    for i, n in enumerate(("C5", "E5", "G5")):
        mix_into(out, decay_env(tone(note_freq(n), 0.1, "triangle"), 0.04), at=i * 0.05, gain=0.5)
    mix_into(out, chime(note_freq("C6"), 0.45, tau=0.22), at=0.15, gain=0.6)
    return out


def fx_idle_level_up_fail():
    # Two low, dull knocks falling a step: not enough coins.
    out = silence(0.36)
    for i, (n, to) in enumerate(((220, 196), (175, 150))):
        knock = envelope(tone(n, 0.14, "square", sweep_to=to), attack=0.002, decay=0.06, sustain=0.3, release=0.04)
        mix_into(out, lowpass(knock, 1200), at=i * 0.16, gain=0.6)
    return out


# (name, event the player sees, builder, loops, peak)
EFFECTS = [
    ("pick_up_character", "a character joins the crowd (recruit pop)", fx_recruit, False, 0.7),
    ("coin_pickup", "a coin is picked up", fx_coin, False, 0.6),
    ("coin_collect", "a flying coin reaches the money counter", fx_coin_collect, False, 0.4),
    ("attack_1", "a weapon hit (one of two)", lambda: fx_hit("hit1", 150, 60), False, 0.8),
    ("attack_2", "a weapon hit (the other)", lambda: fx_hit("hit2", 190, 75), False, 0.8),
    ("death", "a crowd member is killed", fx_death, False, 0.7),
    ("guard_death", "a guard is killed", fx_guard_death, False, 0.7),
    ("door_open", "a door opens", fx_door_open, False, 0.7),
    ("door_locked", "a door refuses (missing card or failed lock)", fx_door_locked, False, 0.55),
    ("cage_open", "a cage opens and frees its prisoners", fx_cage_open, False, 0.65),
    ("key_card_pickup", "a key card is picked up", fx_key_card, False, 0.6),
    ("siren", "the alarm goes off (loops until the alarm ends)", fx_siren, True, 0.45),
    ("turret_shot", "a turret fires", fx_turret_shot, False, 0.6),
    ("mine_timer", "a mine's countdown", fx_mine_timer, False, 0.5),
    ("mine_explosion", "a mine blows up", fx_mine_explosion, False, 0.9),
    ("opened_pin", "a simple-lock pin opens", fx_opened_pin, False, 0.6),
    ("filling", "a lock's progress bar fills (loops while filling)", fx_filling, True, 0.4),
    ("opened_lock", "a lock is opened", fx_opened_lock, False, 0.65),
    ("revive_timer_tick", "each second of the revive countdown", fx_revive_tick, False, 0.55),
    ("win_show", "the win screen shows", fx_win, False, 0.7),
    ("lose_show", "the lose screen shows", fx_lose, False, 0.65),
    ("show_transition", "the transition covers the screen", lambda: fx_whoosh(True, "show"), False, 0.5),
    ("hide_transition", "the transition uncovers the screen", lambda: fx_whoosh(False, "hide"), False, 0.5),
    ("ui_click", "an interface button is pressed", fx_ui_click, False, 0.5),
    ("finish", "the crowd runs under the finish arch", fx_finish, False, 0.65),
    ("finish_beacon", "near the finish, louder as the crowd comes closer (loops)", fx_finish_beacon, True, 0.45),
    ("finish_collect", "a crowd member enters the finish zone", fx_finish_collect, False, 0.5),
    ("finish_character", "a crowd member reaches the finish", fx_finish_character, False, 0.5),
    ("checkpoint", "the crowd passes a checkpoint", fx_checkpoint, False, 0.55),
    ("pick_up_weapon", "a crowd member picks up a weapon", fx_pick_up_weapon, False, 0.55),
    ("laser_hit", "a laser zone burns a character", fx_laser_hit, False, 0.6),
    ("blade_hit", "a saw blade cuts a character", fx_blade_hit, False, 0.6),
    ("plate_click", "a pressure plate is stepped on", fx_plate_click, False, 0.55),
    ("spring_hit", "a spring trap throws a character", fx_spring_hit, False, 0.6),
    ("switch_off", "a hazard is switched off", fx_switch_off, False, 0.55),
    ("skin_select", "a skin is worn in the shop", fx_skin_select, False, 0.55),
    ("shop_flash", "the random unlock's highlight hops to a skin", fx_shop_flash, False, 0.45),
    ("skin_unlock", "a skin is unlocked", fx_skin_unlock, False, 0.6),
    ("chest_open", "a chest is opened in the chest room", fx_chest_open, False, 0.6),
    ("idle_level_up", "an upgrade card goes up a level", fx_idle_level_up, False, 0.55),
    ("idle_level_up_fail", "an upgrade card is tapped without enough coins", fx_idle_level_up_fail, False, 0.5),
]


# --- the music --------------------------------------------------------------------------------

class Track:
    """A loop of exact length; notes that run past the end come round to the start."""

    def __init__(self, bpm, bars, beats_per_bar=4):
        self.beat = 60.0 / bpm
        self.length = bars * beats_per_bar * self.beat
        self.left = silence(self.length)
        self.right = silence(self.length)
        self._cache = {}

    def note(self, builder, key, at_beats, gain=1.0, pan=0.0):
        sig = self._cache.get(key)
        if sig is None:
            sig = self._cache[key] = builder()
        at = at_beats * self.beat
        mix_into(self.left, sig, at=at, gain=gain * (1.0 - max(pan, 0.0)), wrap=True)
        mix_into(self.right, sig, at=at, gain=gain * (1.0 + min(pan, 0.0)), wrap=True)

    def stereo(self, peak):
        top = max(max(abs(v) for v in self.left), max(abs(v) for v in self.right))
        g = peak / top if top else 1.0
        return [v * g for v in self.left], [v * g for v in self.right]


def pad(freq, seconds):
    a = tone(freq, seconds, "saw", vibrato=0.003, vibrato_rate=4.5)
    b = tone(freq * 1.005, seconds, "saw", vibrato=0.003, vibrato_rate=5.1)
    return envelope(lowpass(add(a, b), 900), attack=seconds * 0.3, release=seconds * 0.4)


def kick():
    return decay_env(tone(110, 0.25, "sine", sweep_to=42, curve=0.4), 0.09, attack=0.001)


def hat(seed):
    return decay_env(highpass(noise(0.06, seed), 7000), 0.012, attack=0.0005)


def snare():
    return add(decay_env(bandpass(noise(0.2, "snare"), 1200, 6000), 0.05),
               scale(decay_env(tone(190, 0.12), 0.04), 0.5))


def bass(freq, seconds):
    return envelope(lowpass(tone(freq, seconds, "square"), 500), attack=0.004, decay=0.15, sustain=0.5,
                    release=0.05)


def menu_music(t):
    # Calm: a four-chord pad with a slow bell melody.
    chords = [("A3", "C4", "E4"), ("F3", "A3", "C4"), ("C3", "E3", "G3"), ("G3", "B3", "D4")]
    for bar in range(8):
        for n in chords[bar % 4]:
            t.note(lambda n=n: pad(note_freq(n), 4 * t.beat), ("pad", n), bar * 4, gain=0.18)
        root = chords[bar % 4][0][0] + "2"
        t.note(lambda r=root: envelope(tone(note_freq(r), 4 * t.beat, "sine"), attack=0.05, release=0.4),
               ("root", root), bar * 4, gain=0.35)
    melody = ["E5", None, "C5", "D5", "E5", None, "G5", None, "C5", None, "A4", "C5", "D5", None, "B4", None,
              "A4", None, "C5", "E5", "A5", None, "G5", "E5", "F5", None, "E5", "C5", "D5", None, None, None]
    for i, n in enumerate(melody):
        if n:
            t.note(lambda n=n: chime(note_freq(n), 1.6, tau=0.6), ("bell", n), i * 1.0, gain=0.22,
                   pan=0.3 if i % 2 else -0.3)
    for beat in range(32):
        if beat % 2 == 1:
            t.note(lambda: hat("menu-hat"), "hat", beat, gain=0.05, pan=0.4)
    return t


def level_music(t):
    # Light and moving: bass line, plucked arpeggio and a soft beat.
    progression = ["A", "F", "C", "G", "A", "F", "D", "E"]
    arps = {"A": ("A4", "C5", "E5"), "F": ("F4", "A4", "C5"), "C": ("C5", "E5", "G5"), "G": ("G4", "B4", "D5"),
            "D": ("D4", "F4", "A4"), "E": ("E4", "G#4", "B4")}
    for bar, chord in enumerate(progression):
        base = bar * 4
        root = chord + "2"
        for step in range(8):
            length = 0.45 * t.beat
            t.note(lambda r=root, l=length: bass(note_freq(r), l), ("bass", root), base + step * 0.5,
                   gain=0.32 if step % 2 == 0 else 0.22)
        notes = arps[chord]
        pattern = [0, 1, 2, 1, 0, 2, 1, 2]
        for step, k in enumerate(pattern):
            n = notes[k]
            t.note(lambda n=n: pluck(note_freq(n), 0.4, brightness=0.6, tau=0.18), ("pluck", n),
                   base + step * 0.5, gain=0.2, pan=-0.35 if step % 2 else 0.35)
        for n in notes:
            t.note(lambda n=n: pad(note_freq(n) / 2, 4 * t.beat), ("pad", n), base, gain=0.07)
        for beat in range(4):
            t.note(kick, "kick", base + beat, gain=0.5)
            if beat in (1, 3):
                t.note(snare, "snare", base + beat, gain=0.18)
            t.note(lambda: hat("level-hat"), "hat", base + beat + 0.5, gain=0.08, pan=0.3)
    return t


# (name, event, builder, peak, beats per minute, bars of four beats)
MUSIC = [
    ("menu_music", "the menu, before a level starts and between levels", menu_music, 0.5, 84, 8),
    ("level_music", "while a level is played", level_music, 0.5, 116, 8),
]


# --- writing ----------------------------------------------------------------------------------

def write_wav(path, channels):
    frames = len(channels[0])
    with wave.open(path, "wb") as w:
        w.setnchannels(len(channels))
        w.setsampwidth(2)
        w.setframerate(RATE)
        data = bytearray()
        for i in range(frames):
            for ch in channels:
                v = max(-1.0, min(1.0, ch[i]))
                data += struct.pack("<h", int(round(v * 32767)))
        w.writeframes(bytes(data))


def fade_ends(sig):
    """A few milliseconds of fade at both ends, so no effect starts or stops with a click."""
    n = len(sig)
    k = min(samples(0.002), n // 2)
    for i in range(k):
        sig[i] *= i / k
        sig[n - 1 - i] *= i / k
    return sig


def prefab(effects, tracks):
    lines = [
        "{",
        "  // The sound service: its clips by name and its players. Written by tools/make_sounds.py;",
        "  // run it again after changing the sounds rather than editing this list.",
        '  "name": "SoundManager",',
        '  "components": [',
        "    {",
        '      "type": "SoundManager",',
        '      "soundDatabase": {',
        '        "audioTracks": [',
        ",\n".join('          "%s/%s.ogg"' % (MUSIC_DIR, n) for n in tracks),
        "        ],",
        '        "soundEffects": [',
        ",\n".join('          "%s/%s.wav"' % (EFFECTS_DIR, n) for n in effects),
        "        ]",
        "      },",
        '      "audioSourcePool": {"node": "", "component": "AudioSourcePool"}',
        "    },",
        "    {",
        '      "type": "AudioSourcePool",',
        '      "_trackSourcesLimit": 2,',
        '      "_sfxSourcesLimit": 16,',
        '      "_trackSourcesCeiling": 4,',
        '      "_sfxSourcesCeiling": 48,',
        '      "_audioTrackMixer": "Sounds/MusicMixer.asset",',
        '      "_sfxMixer": "Sounds/SfxMixer.asset"',
        "    },",
        "    {",
        '      "type": "GameStateMusic",',
        '      "_stateTracks": [',
        '        {"State": "Menu", "Track": "menu_music"},',
        '        {"State": "Game", "Track": "level_music"}',
        "      ],",
        '      "_settings": {"_volume": 0.8, "_loop": true}',
        "    }",
        "  ]",
        "}",
        "",
    ]
    return "\n".join(lines)


def length_of(path):
    if path.endswith(".wav"):
        with wave.open(path, "rb") as w:
            return w.getnframes() / w.getframerate()
    return None


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--list", action="store_true", help="print the table of sounds and stop")
    parser.add_argument("--only", help="make only the sounds whose names contain this")
    args = parser.parse_args()

    if args.list:
        print("| sound | plays when | length |")
        print("|---|---|---|")
        for name, event, _, loops, _ in EFFECTS:
            path = os.path.join(ROOT, EFFECTS_DIR, name + ".wav")
            length = length_of(path) if os.path.exists(path) else None
            print("| %s | %s | %s%s |" % (name, event, "%.2f s" % length if length else "?", ", loops" if loops else ""))
        for name, event, _, _, bpm, bars in MUSIC:
            print("| %s | %s | %.2f s, loops |" % (name, event, bars * 4 * 60.0 / bpm))
        return 0

    os.makedirs(os.path.join(ROOT, EFFECTS_DIR), exist_ok=True)
    os.makedirs(os.path.join(ROOT, MUSIC_DIR), exist_ok=True)
    for name, _, builder, loops, peak in EFFECTS:
        if args.only and args.only not in name:
            continue
        sig = normalise(builder(), peak)
        if not loops:
            sig = fade_ends(sig)
        write_wav(os.path.join(ROOT, EFFECTS_DIR, name + ".wav"), [sig])
        print("%-20s %.2f s" % (name, len(sig) / RATE))

    oggenc = shutil.which("oggenc")
    for name, _, builder, peak, bpm, bars in MUSIC:
        if args.only and args.only not in name:
            continue
        if not oggenc:
            print("oggenc is missing (apt-get install vorbis-tools): %s not made" % name, file=sys.stderr)
            return 1
        track = Track(bpm, bars)
        builder(track)
        left, right = track.stereo(peak)
        with tempfile.TemporaryDirectory() as tmp:
            raw = os.path.join(tmp, name + ".wav")
            write_wav(raw, [left, right])
            out = os.path.join(ROOT, MUSIC_DIR, name + ".ogg")
            subprocess.run([oggenc, "-Q", "-q", "3", "--serial", "1", "-o", out, raw], check=True)
        print("%-20s %.2f s loop (%d bytes)" % (name, track.length, os.path.getsize(out)))

    with open(os.path.join(ROOT, "Prefabs", "SoundManager.prefab"), "w") as f:
        f.write(prefab([e[0] for e in EFFECTS], [m[0] for m in MUSIC]))
    return 0


if __name__ == "__main__":
    sys.exit(main())
