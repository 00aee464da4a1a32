#!/usr/bin/env bash
# Makes the trailers the trailer page's tests play, with ffmpeg, into the
# tests' own folder:  make-trailer-clips.sh FOLDER
#   mpeg4-mp3.avi   MPEG-4 video with MP3 sound, 320 x 240, 2 s
#   h264-aac.mov    H.264 video with AAC sound, 320 x 180, 2 s
#   quadrants.avi   uncompressed, 64 x 36, 3 s: red, green, blue and white
#                   quarters, so that a picture shown wrongly placed shows
# Every picture is grey (0x767676) but the quadrants.
set -euo pipefail

out=$1
mkdir -p "$out"
ff() { ffmpeg -hide_banner -loglevel error -y "$@"; }
grey="color=c=0x767676:r=25"
ff -f lavfi -i "$grey:s=320x240:d=2" -f lavfi -i "sine=frequency=440:duration=2" \
    -c:v mpeg4 -vtag XVID -q:v 2 -c:a libmp3lame -b:a 64k -shortest "$out/mpeg4-mp3.avi"
ff -f lavfi -i "$grey:s=320x180:d=2" -f lavfi -i "sine=frequency=440:duration=2" \
    -c:v libx264 -pix_fmt yuv420p -c:a aac -b:a 64k -shortest "$out/h264-aac.mov"
ff -filter_complex "color=c=red:s=32x18:r=25:d=3[a];color=c=lime:s=32x18:r=25:d=3[b];
color=c=blue:s=32x18:r=25:d=3[c];color=c=white:s=32x18:r=25:d=3[d];[a][b]hstack[top];[c][d]hstack[bottom];
[top][bottom]vstack" -c:v rawvideo -pix_fmt bgr24 "$out/quadrants.avi"
