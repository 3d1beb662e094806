#!/usr/bin/env bash
# Makes the FLV files the player tests play, with Debian's ffmpeg. Run once; the files are
# committed. Each carries a 1000 Hz tone; the videos show a moving test picture.
set -euo pipefail
cd "$(dirname "$0")"
common=(-hide_banner -loglevel error -y)

# Sorenson H.263 video with Nellymoser sound, 5 s.
ffmpeg "${common[@]}" -f lavfi -i testsrc=size=160x120:rate=10 \
    -f lavfi -i sine=frequency=1000:sample_rate=22050 -t 5 \
    -c:v flv -q:v 8 -g 10 -c:a nellymoser -ar 22050 -ac 1 -bitexact flv1_nellymoser.flv

# H.264 video (no B-frames) with AAC sound, 5 s.
ffmpeg "${common[@]}" -f lavfi -i testsrc=size=160x120:rate=10 \
    -f lavfi -i sine=frequency=1000:sample_rate=44100 -t 5 \
    -c:v libx264 -preset veryfast -bf 0 -g 10 -pix_fmt yuv420p -c:a aac -b:a 48k -ar 44100 \
    -ac 1 -bitexact h264_aac.flv

# Speex sound alone (16 kHz mono, as a phone sends it), 3 s.
ffmpeg "${common[@]}" -f lavfi -i sine=frequency=1000:sample_rate=16000 -t 3 \
    -c:a libspeex -ar 16000 -ac 1 -bitexact speex.flv

# One H.264 keyframe of 6 by 16 pixels, red over blue: a picture narrower than the scaler's
# vector width, whose lines it must not write past.
ffmpeg "${common[@]}" -f lavfi \
    -i "color=c=red:size=6x8:rate=1[a];color=c=blue:size=6x8:rate=1[b];[a][b]vstack" \
    -frames:v 1 -c:v libx264 -preset veryfast -bf 0 -qp 10 -pix_fmt yuv420p -an -bitexact \
    narrow_keyframe.flv
